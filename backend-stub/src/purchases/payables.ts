// The payables of a purchase: its total in centavos split into monthly parts from the first due
// date, the centavo that does not divide evenly going to the first part.

/** Whole centavos of an amount of reais, without the binary noise of 0.1 + 0.2. */
export function toCents(amount: number): number {
  return Math.round(Number((amount * 100).toPrecision(15)));
}

export function splitFirst(totalCents: number, parts: number): number[] {
  const base = Math.floor(totalCents / parts);
  const leftover = totalCents - base * parts;
  return Array.from({ length: parts }, (_, index) => (index === 0 ? base + leftover : base));
}

/** The same day n months later, or the month's last day when it is shorter (31 Jan → 28 Feb). */
export function addMonthsToDate(dateOnly: string, months: number): string {
  const [year, month, day] = dateOnly.split("-").map(Number) as [number, number, number];
  const target = new Date(Date.UTC(year, month - 1 + months, 1));
  const lastDay = new Date(Date.UTC(target.getUTCFullYear(), target.getUTCMonth() + 1, 0)).getUTCDate();
  target.setUTCDate(Math.min(day, lastDay));
  return target.toISOString().slice(0, 10);
}

export interface PayablePart {
  installment: number;
  amountCents: number;
  dueDate: string;
}

export function payableParts(totalCents: number, installments: number, firstDueDate: string): PayablePart[] {
  return splitFirst(totalCents, installments).map((amountCents, index) => ({
    installment: index + 1,
    amountCents,
    dueDate: addMonthsToDate(firstDueDate, index),
  }));
}
