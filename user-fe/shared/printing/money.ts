import { fromCents, toCents } from "@/shared/format";

// Receipt arithmetic runs in whole centavos. The "more than half a centavo" rule for change needs
// one more digit, so that comparison runs in tenths of a centavo: 0,005 over the total is not
// change, 0,01 is.
export function lineTotalCents(quantity: number, unitPrice: number): number {
  return toCents(quantity * unitPrice);
}

const toMills = (amount: number) => toCents(amount * 10);

export function changeOver(paid: readonly number[], total: number): number {
  const overMills = paid.reduce((sum, amount) => sum + toMills(amount), 0) - toMills(total);
  return overMills > 5 ? fromCents(Math.round(overMills / 10)) : 0;
}

export { fromCents, toCents };
