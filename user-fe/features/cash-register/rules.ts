// Pure rules of the cash register: labels, the colour of a difference, the order of the close
// count and the requests the dialogs send.

import { amountProblem, fromCents, toCents } from "@/shared/format";
import type { CashCloseRequest, CashCountLine, CashMovementKind } from "@/shared/records";
import { COUNTER_PAYMENT_METHODS, formatNfceNumber, saleShortId } from "@/shared/sales";
import { CASH_TEXTS } from "./texts";

export function cashSessionLabel(number: number | null | undefined): string {
  return number === null || number === undefined ? "Caixa deste computador" : `Caixa ${number}`;
}

// How the discounts card names a sale: by its NFC-e when it has one, else by the number its
// receipt carries.
export function discountSaleLabel(entry: { saleId: string; nfceNumber: number | null }): string {
  return entry.nfceNumber !== null ? "NFC-e " + formatNfceNumber(entry.nfceNumber) : "#" + saleShortId(entry.saleId);
}

export type DifferenceTone = "open" | "neutral" | "negative" | "positive";

// Below half a centavo a difference is rounding, not money missing from the drawer.
export function differenceTone(value: number | null | undefined): DifferenceTone {
  if (value === null || value === undefined) return "open";
  if (Math.abs(value) < 0.005) return "neutral";
  return value < 0 ? "negative" : "positive";
}

// The methods with something expected come first, each group in the counter's order.
export function closeCountOrder(lines: readonly CashCountLine[] | null | undefined): string[] {
  const expected = new Map((lines ?? []).map((line) => [line.method, line.expected]));
  const has = (method: string) => (expected.get(method) ?? 0) > 0;
  return [...COUNTER_PAYMENT_METHODS.filter(has), ...COUNTER_PAYMENT_METHODS.filter((method) => !has(method))];
}

// A count the field refused (NaN) has no difference yet.
export function countDifference(counted: number, expected: number): number | null {
  if (!Number.isFinite(counted)) return null;
  return fromCents(toCents(counted) - toCents(expected));
}

/** Why the typed counts or the change left cannot be sent, or null: a refused field blocks the close. */
export function closeProblem(counted: Record<string, number>, closingChange: number): string | null {
  for (const amount of [...Object.values(counted), closingChange]) {
    const problem = amountProblem(amount);
    if (problem) return problem;
  }
  return null;
}

export function buildCloseRequest(counted: Record<string, number>, closingChange: number, notes: string): CashCloseRequest {
  const counts = COUNTER_PAYMENT_METHODS.filter((method) => (counted[method] ?? 0) > 0).map((method) => ({
    method,
    countedAmount: counted[method]!,
  }));
  const request: CashCloseRequest = { counts, closingChange };
  if (notes.trim() !== "") request.notes = notes.trim();
  return request;
}

export function movementError(kind: CashMovementKind, amount: number, note: string): string | null {
  if (!(amount > 0)) return CASH_TEXTS.amountRequired;
  const bound = amountProblem(amount);
  if (bound) return bound;
  if (kind === "sangria" && note.trim() === "") return CASH_TEXTS.reasonRequired;
  return null;
}

