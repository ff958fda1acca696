// The figures' helpers shared by the dashboard and the report pages.

import { formatPercent, oneDecimal, roundedToOneDecimal } from "@/shared/format";

export { formatPercent };

export interface Delta {
  text: string;
  positive: boolean;
}

export function compareDelta(current: number, previous: number | null | undefined, suffix: string): Delta | undefined {
  if (previous === null || previous === undefined || previous === 0 || !Number.isFinite(previous)) return undefined;
  const change = roundedToOneDecimal(((current - previous) / Math.abs(previous)) * 100);
  return { text: (change > 0 ? "+" : "") + oneDecimal.format(change) + "% " + suffix, positive: change >= 0 };
}

export const CHART_LABEL_SPACE_PX = 24;
const MIN_BAR_PERCENT = 2;

/** Each bar's height as a percentage of the bar area: the tallest (at least 1) fills it, none under 2 %. */
export function barPercents(values: readonly number[]): number[] {
  const tallest = Math.max(1, ...values);
  return values.map((value) => Math.max(MIN_BAR_PERCENT, (value / tallest) * 100));
}

/** "dd/mm" of a bare date, read from its text so no zone can move it. */
export function dayMonthLabel(date: string): string {
  const [, month, day] = date.slice(0, 10).split("-");
  return `${day}/${month}`;
}

const quantityFormat = new Intl.NumberFormat("pt-BR", { maximumFractionDigits: 3 });

export function formatReportQuantity(quantity: number): string {
  return quantityFormat.format(Math.round(quantity * 1000) / 1000);
}
