// The instalment planner's arithmetic: a total split into instalments with suggested due dates,
// all in whole centavos so that the rows always add up to the total.

import { allocateEvenly, fromCents, MAX_AMOUNT_CENTS, toCents } from "@/shared/format";
import type { InstallmentPlanRow } from "@/shared/records";

export type { InstallmentPlanRow };

export type InstallmentPlanMode = { mode: "monthly" } | { mode: "days"; days: number } | { mode: "gaps"; gaps: readonly number[] };

export const MIN_PLAN_ROWS = 2;
export const MAX_PLAN_ROWS = 60;
const MAX_GAP_DAYS = 365;

const DATE_ONLY = /^(\d{4})-(\d{2})-(\d{2})$/;

// A calendar day as noon UTC: adding days or months then never crosses a time-zone or
// daylight-saving edge that would move the date.
function noonUtc(dateOnly: string): Date | null {
  const match = DATE_ONLY.exec(dateOnly);
  if (!match) return null;
  const [year, month, day] = [Number(match[1]), Number(match[2]), Number(match[3])];
  const date = new Date(Date.UTC(year, month - 1, day, 12));
  return date.getUTCFullYear() === year && date.getUTCMonth() === month - 1 && date.getUTCDate() === day ? date : null;
}

export function isCalendarDate(text: string): boolean {
  return noonUtc(text) !== null;
}

const written = (date: Date) => date.toISOString().slice(0, 10);

export function addDays(dateOnly: string, days: number): string {
  const date = noonUtc(dateOnly);
  if (!date) return "";
  date.setUTCDate(date.getUTCDate() + days);
  return written(date);
}

// The first date's day in the month n months later, or that month's last day when it is shorter.
function addMonthsClamped(dateOnly: string, months: number): string {
  const date = noonUtc(dateOnly);
  if (!date) return "";
  const day = date.getUTCDate();
  const target = new Date(Date.UTC(date.getUTCFullYear(), date.getUTCMonth() + months, 1, 12));
  const lastDay = new Date(Date.UTC(target.getUTCFullYear(), target.getUTCMonth() + 1, 0, 12)).getUTCDate();
  target.setUTCDate(Math.min(day, lastDay));
  return written(target);
}

function offsetDays(gaps: readonly number[], n: number): number {
  let sum = 0;
  for (let i = 0; i < n; i += 1) sum += gaps[Math.min(i, gaps.length - 1)] ?? 0;
  return sum;
}

function dueDateOf(firstDue: string, n: number, mode: InstallmentPlanMode): string {
  switch (mode.mode) {
    case "monthly":
      return addMonthsClamped(firstDue, n);
    case "days":
      return addDays(firstDue, n * mode.days);
    case "gaps":
      return addDays(firstDue, offsetDays(mode.gaps, n));
  }
}

export function suggestInstallments(total: number, count: number, firstDue: string, mode: InstallmentPlanMode): InstallmentPlanRow[] {
  const totalCents = Math.max(0, toCents(total));
  return allocateEvenly(totalCents, count, "largest-remainder").map((cents, n) => ({
    dueDate: dueDateOf(firstDue, n, mode),
    amount: fromCents(cents),
  }));
}

export function parseGaps(text: string): number[] | null {
  const pieces = text.split(/[\s,;/]+/).filter((piece) => piece !== "");
  if (pieces.length === 0) return null;
  const gaps = pieces.map((piece) => (/^\d+$/.test(piece) ? Number(piece) : NaN));
  return gaps.every((gap) => Number.isInteger(gap) && gap >= 1 && gap <= MAX_GAP_DAYS) ? gaps : null;
}

/**
 * A row's amount in centavos, or null when it holds no amount a plan can carry: a typed text the
 * field refused (NaN) or a figure past R$ 999.999.999,99. Such a row counts as 0 in the sums, so
 * no sum of rows ever leaves the safe integers; the field and the page's check say why.
 */
export function rowCents(amount: number): number | null {
  if (!Number.isFinite(amount) || Math.abs(amount) * 100 > MAX_AMOUNT_CENTS) return null;
  return toCents(amount);
}

export const sumRowCents = (rows: readonly InstallmentPlanRow[]) => rows.reduce((sum, row) => sum + (rowCents(row.amount) ?? 0), 0);
const sumCents = sumRowCents;

// Positive: the rows fall short of the total; negative: they pass it.
export function remainingCents(total: number, rows: readonly InstallmentPlanRow[]): number {
  return toCents(total) - sumCents(rows);
}

export function redistributeInstallments(total: number, rows: readonly InstallmentPlanRow[], edited: ReadonlySet<number>): InstallmentPlanRow[] {
  const free = rows.map((_, index) => index).filter((index) => !edited.has(index));
  const rest = toCents(total) - sumCents(rows.filter((_, index) => edited.has(index)));
  if (free.length === 0 || rest < free.length) return [...rows];
  const parts = allocateEvenly(rest, free.length, "largest-remainder");
  const next = [...rows];
  free.forEach((index, k) => (next[index] = { ...rows[index]!, amount: fromCents(parts[k]!) }));
  return next;
}

export interface PlannerSettings {
  countText: string;
  firstDue: string;
  mode: "monthly" | "days" | "gaps";
  daysText: string;
  gapsText: string;
}

const MAX_DAY_STEP = 999;
const wholeNumber = (text: string) => (/^\d+$/.test(text.trim()) ? Number(text.trim()) : null);

/** The typed count of instalments, 2 to 60 as a whole number ("2,5" is none, never 25), or null. */
export function planCountOf(text: string): number | null {
  const count = wholeNumber(text);
  return count !== null && count >= MIN_PLAN_ROWS && count <= MAX_PLAN_ROWS ? count : null;
}

/** The typed days between instalments, 1 to 999 as a whole number, or null. */
export function planDaysOf(text: string): number | null {
  const days = wholeNumber(text);
  return days !== null && days >= 1 && days <= MAX_DAY_STEP ? days : null;
}

// The rows a change of the planner's settings gives: the suggestion when every setting is
// usable, otherwise an empty table.
export function plannedRows(total: number, settings: PlannerSettings): InstallmentPlanRow[] {
  const count = planCountOf(settings.countText);
  if (count === null || !isCalendarDate(settings.firstDue)) return [];
  let mode: InstallmentPlanMode = { mode: "monthly" };
  if (settings.mode === "days") {
    const days = planDaysOf(settings.daysText);
    if (days === null) return [];
    mode = { mode: "days", days };
  } else if (settings.mode === "gaps") {
    const gaps = parseGaps(settings.gapsText);
    if (gaps === null) return [];
    mode = { mode: "gaps", gaps };
  }
  return suggestInstallments(total > 0 ? total : 0, count, settings.firstDue, mode);
}

// The amount most rows carry (the first one on a tie): rows with another amount hold the odd centavos.
export function usualAmountCents(rows: readonly InstallmentPlanRow[]): number | null {
  const counts = new Map<number, number>();
  for (const row of rows) {
    const cents = rowCents(row.amount);
    if (cents !== null) counts.set(cents, (counts.get(cents) ?? 0) + 1);
  }
  let best: number | null = null;
  for (const [cents, count] of counts) if (best === null || count > counts.get(best)!) best = cents;
  return best;
}

export type PlanDateProblem = "past" | "order";

// The first date fault of a plan: a row due before today, else a row due on or before the one before it.
export function planDateProblem(rows: readonly InstallmentPlanRow[], today: string): PlanDateProblem | null {
  if (rows.some((row) => row.dueDate !== "" && row.dueDate < today)) return "past";
  for (let i = 1; i < rows.length; i += 1) {
    const previous = rows[i - 1]!.dueDate;
    const current = rows[i]!.dueDate;
    if (current !== "" && previous !== "" && current <= previous) return "order";
  }
  return null;
}
