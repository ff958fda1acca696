// The checks every page runs on an instalment plan before it submits it. The planner itself
// checks nothing: each page names the fault in its own words, so this answers which fault it is.

import { isCalendarDate, MAX_PLAN_ROWS, MIN_PLAN_ROWS, planDateProblem, remainingCents, rowCents, type InstallmentPlanRow } from "./planner";

export type PlanFault =
  | "too_few" // fewer than 2 rows (or more than 60)
  | "undated" // a row without a real date
  | "not_positive" // a row of zero, below zero or past the amount bound
  | "sum" // the rows do not add up to the total to the centavo
  | "past" // a row due before today (boletos)
  | "order"; // a row due on or before the previous one (boletos)

export interface PlanCheckOptions {
  // Today in São Paulo ("YYYY-MM-DD").
  today: string;
  // Boletos also need dates from today on, each after the one before.
  boletos: boolean;
}

export function checkInstallmentPlan(total: number, rows: readonly InstallmentPlanRow[], { today, boletos }: PlanCheckOptions): PlanFault | null {
  if (rows.length < MIN_PLAN_ROWS || rows.length > MAX_PLAN_ROWS) return "too_few";
  if (rows.some((row) => !isCalendarDate(row.dueDate))) return "undated";
  if (rows.some((row) => !((rowCents(row.amount) ?? 0) > 0))) return "not_positive";
  if (!Number.isFinite(total) || remainingCents(total, rows) !== 0) return "sum";
  return boletos ? planDateProblem(rows, today) : null;
}
