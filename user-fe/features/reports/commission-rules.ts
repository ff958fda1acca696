import { ApiError } from "@/shared/api";
import { toCents } from "@/shared/format";
import type { CommissionPayment } from "./commissions-api";

export function newCommissionKey(now = Date.now()): string {
  return `commission-${now}-${Math.random().toString(36).slice(2, 10)}`;
}

/** The payment a retry must repeat exactly to reuse its key. */
export const paymentFingerprint = (payment: CommissionPayment) => JSON.stringify(payment);

// A refusal is a known outcome: the next attempt is a new request. A lost answer, a time-out or a
// server failure leaves the outcome unknown, so the same payment is sent again under its key.
export const outcomeUnknown = (error: unknown) => !(error instanceof ApiError) || error.status >= 500;

export type PaymentCheck = { ok: true } | { ok: false; error: "noAccount" | "amount" | "date" };

export function checkPayment(input: { cashAccountId: string; amount: number; paidAt: string; balance: number; today: string }): PaymentCheck {
  if (input.cashAccountId === "") return { ok: false, error: "noAccount" };
  const amount = toCents(input.amount);
  if (amount <= 0 || amount > toCents(input.balance)) return { ok: false, error: "amount" };
  if (input.paidAt === "" || input.paidAt > input.today) return { ok: false, error: "date" };
  return { ok: true };
}
