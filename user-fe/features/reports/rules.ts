// The figures' helpers shared by the dashboard and the report pages.

const oneDecimal = new Intl.NumberFormat("pt-BR", { maximumFractionDigits: 1 });

// Rounded first, so the sign shown is the sign of what is shown: -0,04 is "0", never "-0".
function roundedToOneDecimal(value: number): number {
  const rounded = Math.round(value * 10) / 10;
  return rounded === 0 ? 0 : rounded;
}

export function formatPercent(value: number | null | undefined): string {
  if (value === null || value === undefined || !Number.isFinite(value)) return "n/d";
  return oneDecimal.format(roundedToOneDecimal(value)) + "%";
}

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
export const MIN_BAR_PERCENT = 2;

/** Each bar's height as a percentage of the bar area: the tallest (at least 1) fills it, none under 2 %. */
export function barPercents(values: readonly number[]): number[] {
  const tallest = Math.max(1, ...values);
  return values.map((value) => Math.max(MIN_BAR_PERCENT, (value / tallest) * 100));
}
