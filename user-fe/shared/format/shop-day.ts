// The shop's calendar is São Paulo's, whatever zone the computer is set to: "today", the first
// and last day of the month and the default dates of forms and report periods all come from here,
// so a computer left on UTC does not move a sale at 21:45 into tomorrow.
//
// The day is taken apart with formatToParts and rebuilt by hand: the formatted text of a locale is
// not stable across engines ("en-CA" gives "2026-12-17" in Node and Chromium and "12/17/2026" in
// the JavaScriptCore of the desktop shell).

const SHOP_TIME_ZONE = "America/Sao_Paulo";

const shopCalendar = new Intl.DateTimeFormat("en-US", {
  timeZone: SHOP_TIME_ZONE,
  numberingSystem: "latn",
  calendar: "gregory",
  year: "numeric",
  month: "numeric",
  day: "numeric",
});

interface CalendarDay {
  year: number;
  month: number;
  day: number;
}

function partNumber(parts: Intl.DateTimeFormatPart[], type: "year" | "month" | "day"): number {
  const value = Number(parts.find((part) => part.type === type)?.value);
  if (!Number.isInteger(value)) throw new RangeError(`shop day: no ${type} in the calendar's answer`);
  return value;
}

function shopCalendarDay(instant: Date): CalendarDay {
  const parts = shopCalendar.formatToParts(instant);
  return { year: partNumber(parts, "year"), month: partNumber(parts, "month"), day: partNumber(parts, "day") };
}

const pad2 = (n: number) => String(n).padStart(2, "0");
const written = ({ year, month, day }: CalendarDay) => `${String(year).padStart(4, "0")}-${pad2(month)}-${pad2(day)}`;

/** The shop's day of an instant, "YYYY-MM-DD". */
export function shopDayOf(instant: Date = new Date()): string {
  return written(shopCalendarDay(instant));
}

export function shopToday(now: Date = new Date()): string {
  return shopDayOf(now);
}

/** The shop's day n calendar days after today (before it for a negative n). */
export function shopTodayPlusDays(n: number, now: Date = new Date()): string {
  const { year, month, day } = shopCalendarDay(now);
  const later = new Date(Date.UTC(year, month - 1, day + n));
  return written({ year: later.getUTCFullYear(), month: later.getUTCMonth() + 1, day: later.getUTCDate() });
}

export function shopMonthStart(now: Date = new Date()): string {
  return written({ ...shopCalendarDay(now), day: 1 });
}

export function shopMonthEnd(now: Date = new Date()): string {
  const { year, month } = shopCalendarDay(now);
  return written({ year, month, day: new Date(Date.UTC(year, month, 0)).getUTCDate() });
}

/** The bounds the back-end reads as the shop's wall-clock time: a whole first and last day. */
export function dayBounds(from: string, to: string): { from: string; to: string } {
  return { from: `${from}T00:00:00`, to: `${to}T23:59:59` };
}
