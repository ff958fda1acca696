// The shop's calendar: São Paulo's wall clock, whatever zone the server runs in. Every "today",
// every day an instant belongs to and every instant of a wall time comes from here.
//
// The clock is taken apart with formatToParts and rebuilt by hand: a locale's formatted text is not
// the same in every engine ("en-CA" writes "12/17/2026" under some ICU versions).

const SHOP_TIME_ZONE = "America/Sao_Paulo";

const DAY_MS = 86_400_000;

const wallClock = new Intl.DateTimeFormat("en-US", {
  timeZone: SHOP_TIME_ZONE,
  numberingSystem: "latn",
  calendar: "gregory",
  year: "numeric",
  month: "numeric",
  day: "numeric",
  hour: "numeric",
  minute: "numeric",
  second: "numeric",
  hourCycle: "h23",
});

export interface WallTime {
  year: number;
  month: number;
  day: number;
  hour: number;
  minute: number;
  second: number;
}

type Instant = number | string | Date;

const millisecondsOf = (instant: Instant): number =>
  instant instanceof Date ? instant.getTime() : typeof instant === "number" ? instant : Date.parse(instant);

const asUtc = (t: WallTime) => Date.UTC(t.year, t.month - 1, t.day, t.hour, t.minute, t.second);

function formattedWallTime(milliseconds: number): WallTime {
  const parts = wallClock.formatToParts(new Date(milliseconds));
  const part = (type: Intl.DateTimeFormatPartTypes) => Number(parts.find((candidate) => candidate.type === type)?.value);
  return { year: part("year"), month: part("month"), day: part("day"), hour: part("hour"), minute: part("minute"), second: part("second") };
}

// The zone's offset, asked of the time-zone data once per quarter hour of UTC time rather than
// once per record: a year's lists and reports read the day of tens of thousands of instants, and
// each formatToParts took a large share of every answer. Offsets change at the start of a quarter
// hour; a quarter whose two ends differ (a change at an odd moment, as the zone's old local mean
// time had) is never kept and is read instant by instant.
const QUARTER_HOUR_MS = 900_000;
const KEPT_QUARTERS = 200_000;
const quarterOffsets = new Map<number, number>();

const offsetOf = (milliseconds: number) => asUtc(formattedWallTime(milliseconds)) - Math.floor(milliseconds / 1000) * 1000;

function offsetAt(milliseconds: number): number {
  const quarter = Math.floor(milliseconds / QUARTER_HOUR_MS);
  const kept = quarterOffsets.get(quarter);
  if (kept !== undefined) return kept;
  const start = quarter * QUARTER_HOUR_MS;
  const offset = offsetOf(start);
  if (offsetOf(start + QUARTER_HOUR_MS - 1) !== offset) return offsetOf(milliseconds);
  if (quarterOffsets.size >= KEPT_QUARTERS) quarterOffsets.clear();
  quarterOffsets.set(quarter, offset);
  return offset;
}

/** The shop's wall clock at an instant. */
export function shopWallTime(instant: Instant): WallTime {
  const milliseconds = millisecondsOf(instant);
  // An instant that is no date is refused as the formatter refuses it.
  if (!Number.isFinite(milliseconds)) return formattedWallTime(milliseconds);
  const wall = new Date(milliseconds + offsetAt(milliseconds));
  return { year: wall.getUTCFullYear(), month: wall.getUTCMonth() + 1, day: wall.getUTCDate(), hour: wall.getUTCHours(), minute: wall.getUTCMinutes(), second: wall.getUTCSeconds() };
}

/** The instant at which the shop's clock reads this wall time. */
export function shopInstant(t: WallTime): number {
  let guess = asUtc(t);
  // Two corrections settle on the zone's offset at that moment (the second one only matters
  // near an offset change).
  for (let i = 0; i < 2; i += 1) guess += asUtc(t) - asUtc(shopWallTime(guess));
  return guess;
}

const pad2 = (n: number) => String(n).padStart(2, "0");

/** A calendar day as the API writes it, "YYYY-MM-DD". */
function writtenDay(year: number, month: number, day: number): string {
  return `${String(year).padStart(4, "0")}-${pad2(month)}-${pad2(day)}`;
}

/** The shop's calendar day ("YYYY-MM-DD") of an instant. */
export function shopDay(instant: Instant): string {
  const t = shopWallTime(instant);
  return writtenDay(t.year, t.month, t.day);
}

export function shopHour(instant: Instant): number {
  return shopWallTime(instant).hour;
}

export function shopToday(now: Date = new Date()): string {
  return shopDay(now);
}

/** The shop's day n calendar days after today (before it for a negative n). */
export function shopDayPlus(days: number, now: Date = new Date()): string {
  const [year, month, day] = shopToday(now).split("-").map(Number) as [number, number, number];
  const later = new Date(Date.UTC(year, month - 1, day) + days * DAY_MS);
  return writtenDay(later.getUTCFullYear(), later.getUTCMonth() + 1, later.getUTCDate());
}

const wallTimeOfDay = (day: string, hour: number, minute: number, second: number): WallTime => {
  const [year, month, date] = day.split("-").map(Number) as [number, number, number];
  return { year, month, day: date, hour, minute, second };
};

/** The instant the shop's day ("YYYY-MM-DD") begins. */
export function startOfShopDay(day: string): number {
  return shopInstant(wallTimeOfDay(day, 0, 0, 0));
}

/** The last millisecond of the shop's day ("YYYY-MM-DD"). */
export function endOfShopDay(day: string): number {
  return shopInstant(wallTimeOfDay(day, 23, 59, 59)) + 999;
}
