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

/** The shop's wall clock at an instant. */
export function shopWallTime(instant: Instant): WallTime {
  const parts = wallClock.formatToParts(new Date(millisecondsOf(instant)));
  const part = (type: Intl.DateTimeFormatPartTypes) => Number(parts.find((candidate) => candidate.type === type)?.value);
  return { year: part("year"), month: part("month"), day: part("day"), hour: part("hour"), minute: part("minute"), second: part("second") };
}

const asUtc = (t: WallTime) => Date.UTC(t.year, t.month - 1, t.day, t.hour, t.minute, t.second);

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
