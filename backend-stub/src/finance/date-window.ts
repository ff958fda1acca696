// The days finance accepts for competence, due, settlement and start dates: a few years either
// side of the shop's today. A year typed wrong (1900, 2126) is refused instead of booked, and the
// interface's date fields carry the same bounds.

import { HttpError } from "../errors.js";
import { isRealDay } from "../dates.js";
import { shopToday } from "../shop-day.js";

const YEARS_BACK = 5;
const YEARS_AHEAD = 5;

/** The same day `years` later (or earlier); 29 February becomes the 28th in a common year. */
function shiftYears(day: string, years: number): string {
  const [year, month, date] = day.split("-").map(Number) as [number, number, number];
  const target = year + years;
  const last = new Date(Date.UTC(target, month, 0)).getUTCDate();
  return `${String(target).padStart(4, "0")}-${String(month).padStart(2, "0")}-${String(Math.min(date, last)).padStart(2, "0")}`;
}

function financeWindow(today = shopToday()): { first: string; last: string } {
  return { first: shiftYears(today, -YEARS_BACK), last: shiftYears(today, YEARS_AHEAD) };
}

const brDay = (day: string) => `${day.slice(8, 10)}/${day.slice(5, 7)}/${day.slice(0, 4)}`;

export function outOfWindowMessage(label: string, today = shopToday()): string {
  const { first, last } = financeWindow(today);
  return `${label}: use uma data entre ${brDay(first)} e ${brDay(last)}.`;
}

export const inWindow = (day: string, today = shopToday()) => {
  const { first, last } = financeWindow(today);
  return day >= first && day <= last;
};

/** A real day inside the window, or 422 naming the field. */
export function financeDay(value: unknown, label: string, today = shopToday()): string {
  if (typeof value !== "string" || !isRealDay(value)) throw new HttpError(422, `${label}: data inválida.`);
  if (!inWindow(value, today)) throw new HttpError(422, outOfWindowMessage(label, today));
  return value;
}
