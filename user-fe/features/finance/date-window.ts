// The days finance takes for competence, due, settlement and start dates: five years either side
// of the shop's today, as the back-end holds them. The date fields carry the bounds as min and
// max, and the checks refuse a day typed outside them before anything is sent.

import { formatDateOnly } from "@/shared/format";

const FINANCE_YEARS_BACK = 5;
const FINANCE_YEARS_AHEAD = 5;

/** The same day `years` later (or earlier); 29 February becomes the 28th in a common year. */
function shiftYears(day: string, years: number): string {
  const [year, month, date] = day.split("-").map(Number) as [number, number, number];
  const target = year + years;
  const last = new Date(Date.UTC(target, month, 0)).getUTCDate();
  return `${String(target).padStart(4, "0")}-${String(month).padStart(2, "0")}-${String(Math.min(date, last)).padStart(2, "0")}`;
}

export function financeWindow(today: string): { first: string; last: string } {
  return { first: shiftYears(today, -FINANCE_YEARS_BACK), last: shiftYears(today, FINANCE_YEARS_AHEAD) };
}

export const outsideWindow = (day: string, today: string) => {
  const { first, last } = financeWindow(today);
  return day < first || day > last;
};

export function windowMessage(today: string): string {
  const { first, last } = financeWindow(today);
  return `Use uma data entre ${formatDateOnly(first)} e ${formatDateOnly(last)}.`;
}
