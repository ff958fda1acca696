// Percentages are shown in pt-BR with at most one decimal; null is "n/d" (nothing to divide by).

export const oneDecimal = new Intl.NumberFormat("pt-BR", { maximumFractionDigits: 1 });

// Rounded first, so the sign shown is the sign of what is shown: -0,04 is "0", never "-0".
export function roundedToOneDecimal(value: number): number {
  const rounded = Math.round(value * 10) / 10;
  return rounded === 0 ? 0 : rounded;
}

export function formatPercent(value: number | null | undefined): string {
  if (value === null || value === undefined || !Number.isFinite(value)) return "n/d";
  return oneDecimal.format(roundedToOneDecimal(value)) + "%";
}

