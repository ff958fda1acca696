// The income statement's period (presets, the 24 month choices, the span's limits), its
// percentages and its CSV.

import { addMonths, csvValue, formatMonthLabel } from "@/shared/format";
import { moneyCell, type FinanceCsvRow } from "./csv";
import type { DreReport } from "./records";
import { DRE_TEXTS as T } from "./report-texts";

const DRE_MONTH_CHOICES = 24;
const DRE_MAX_SPAN = 12;

export interface DrePeriod {
  from: string;
  to: string;
}

/** Months from `from` to `to`, both counted: 1 for a single month, 0 or less when reversed. */
function periodSpan({ from, to }: DrePeriod): number {
  const [fromYear, fromMonth] = from.split("-").map(Number) as [number, number];
  const [toYear, toMonth] = to.split("-").map(Number) as [number, number];
  return (toYear - fromYear) * 12 + (toMonth - fromMonth) + 1;
}

/** The refusal of a period, or null when it may be asked. */
export function periodProblem(period: DrePeriod): string | null {
  const span = periodSpan(period);
  if (span < 1) return T.reversed;
  if (span > DRE_MAX_SPAN) return T.tooLong;
  return null;
}

export const presetPeriod = (months: number, currentMonth: string): DrePeriod => ({ from: addMonths(currentMonth, -(months - 1)), to: currentMonth });

export const isPresetActive = (months: number, period: DrePeriod, currentMonth: string) => period.to === currentMonth && periodSpan(period) === months;

/** The current month and the 23 before it, newest first. */
export function monthChoices(currentMonth: string): { value: string; label: string }[] {
  return Array.from({ length: DRE_MONTH_CHOICES }, (_, index) => {
    const month = addMonths(currentMonth, -index);
    return { value: month, label: formatMonthLabel(month) };
  });
}

const oneDecimalPercent = new Intl.NumberFormat("pt-BR", { minimumFractionDigits: 1, maximumFractionDigits: 1 });

/** 35,2% — exactly one decimal; empty for null. */
export const formatDrePercent = (value: number | null) => (value === null ? "" : oneDecimalPercent.format(value) + "%");

/** The percentage in the CSV: two decimals with a decimal comma, empty for null. */
const csvPercent = (value: number | null): FinanceCsvRow[number] => (value === null ? "" : csvValue(value.toFixed(2).replace(".", ",")));

export function dreCsvRows(report: DreReport): FinanceCsvRow[] {
  const months = report.months.map(formatMonthLabel);
  const money = (values: readonly number[]) => values.map(moneyCell);
  const rows: FinanceCsvRow[] = [[T.csvLine, T.csvCategory, ...months, T.csvTotal, T.csvShare]];
  for (const line of report.lines) {
    rows.push([line.label, "", ...money(line.values), moneyCell(line.total), csvPercent(line.verticalPctTotal)]);
    for (const category of line.categories) rows.push([line.label, category.categoryName, ...money(category.values), moneyCell(category.total), ""]);
  }
  for (const category of report.excluded.categories) rows.push([T.csvExcluded, category.categoryName, ...money(category.values), moneyCell(category.total), ""]);
  return rows;
}
