// Two kinds of date travel between the back-end and the pages: date-times (instants, shown in the
// local time zone) and bare dates "YYYY-MM-DD" (calendar days, such as a due date). A bare date
// parsed as a date-time is UTC midnight, which is the previous evening in Brazil, so bare dates
// are always rebuilt from their year, month and day numbers instead.

import { shopToday } from "./shop-day";

const dateFormat = new Intl.DateTimeFormat("pt-BR", { day: "2-digit", month: "2-digit", year: "numeric" });
const dateTimeFormat = new Intl.DateTimeFormat("pt-BR", { dateStyle: "short", timeStyle: "short" });
const monthFormat = new Intl.DateTimeFormat("pt-BR", { month: "long", year: "numeric" });

function pad2(n: number): string {
  return String(n).padStart(2, "0");
}

function asDate(value: Date | string): Date {
  return value instanceof Date ? value : new Date(value);
}

function isValid(date: Date): boolean {
  return !Number.isNaN(date.getTime());
}

// A record with a broken date shows an empty cell instead of failing the whole page.
export function formatDate(value: Date | string): string {
  const date = asDate(value);
  return isValid(date) ? dateFormat.format(date) : "";
}

export function formatDateTime(value: Date | string): string {
  const date = asDate(value);
  return isValid(date) ? dateTimeFormat.format(date) : "";
}

function calendarNumbersOf(bareDate: string): number[] {
  return bareDate.slice(0, 10).split("-").map(Number);
}

function localDateOf(bareDate: string): Date {
  const [year, month, day] = calendarNumbersOf(bareDate);
  return new Date(year, month - 1, day);
}

// The Date constructor rolls an impossible day over ("2024-02-30" becomes 1 March): a day that does
// not come back as itself is not a calendar day.
function isSameCalendarDay(date: Date, bareDate: string): boolean {
  const [year, month, day] = calendarNumbersOf(bareDate);
  return isValid(date) && date.getFullYear() === year && date.getMonth() + 1 === month && date.getDate() === day;
}

export function formatDateOnly(value: string | Date): string {
  if (value instanceof Date) return isValid(value) ? dateFormat.format(value) : "";
  const date = localDateOf(value);
  return isSameCalendarDay(date, value) ? dateFormat.format(date) : "";
}

export function formatMonthLabel(month: string): string {
  const [year, monthNumber] = month.split("-").map(Number);
  const date = new Date(year, monthNumber - 1, 1);
  if (!isValid(date)) return "";
  const label = monthFormat.format(date);
  return label.charAt(0).toUpperCase() + label.slice(1);
}

export function dateOnlyToIso(bareDate: string): string {
  return localDateOf(bareDate).toISOString();
}

export function addMonths(month: string, n: number): string {
  const [year, monthNumber] = month.split("-").map(Number);
  const index = year * 12 + (monthNumber - 1) + n;
  return `${Math.floor(index / 12)}-${pad2((index % 12 + 12) % 12 + 1)}`;
}

export function toDateOnly(date: Date): string {
  return `${date.getFullYear()}-${pad2(date.getMonth() + 1)}-${pad2(date.getDate())}`;
}

// Today's whole day on the shop's calendar (see shop-day.ts), not the computer's.
export function todayRange(): { from: string; to: string } {
  const today = shopToday();
  return { from: `${today}T00:00:00`, to: `${today}T23:59:59` };
}
