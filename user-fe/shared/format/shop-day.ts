// The shop's calendar is São Paulo's, whatever zone the computer is set to: "today", the first
// and last day of the month and the default dates of the report periods all come from here, so a
// computer left on UTC does not move a sale at 21:45 into tomorrow.

export const SHOP_TIME_ZONE = "America/Sao_Paulo";

const shopCalendar = new Intl.DateTimeFormat("en-CA", { timeZone: SHOP_TIME_ZONE, year: "numeric", month: "2-digit", day: "2-digit" });

/** The shop's day of an instant, "YYYY-MM-DD". */
export function shopDayOf(instant: Date = new Date()): string {
  return shopCalendar.format(instant);
}

export function shopToday(now: Date = new Date()): string {
  return shopDayOf(now);
}

export function shopMonthStart(now: Date = new Date()): string {
  return shopDayOf(now).slice(0, 8) + "01";
}

export function shopMonthEnd(now: Date = new Date()): string {
  const [year, month] = shopDayOf(now).split("-").map(Number);
  const lastDay = new Date(Date.UTC(year, month, 0)).getUTCDate();
  return `${shopDayOf(now).slice(0, 8)}${String(lastDay).padStart(2, "0")}`;
}

/** The bounds the back-end reads as the shop's wall-clock time: a whole first and last day. */
export function dayBounds(from: string, to: string): { from: string; to: string } {
  return { from: `${from}T00:00:00`, to: `${to}T23:59:59` };
}
