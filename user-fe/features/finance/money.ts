// Finance money in whole centavos: what is still owed, late charges, the settlement body, the
// expense shares and the typed opening balance. Reais appear only at the edges (the back-end's
// numbers and the typed text), so 100 − 9,46 is 90,54 and R$ 15,00 at 2,3 % is 35 centavos.

import { fromCents, readTypedAmount, toCents } from "@/shared/format";
import type { FinanceInstallment, FinanceSummary, FinanceSummaryAnswer, SettlementRequest } from "./records";

const DAY_MS = 86_400_000;

/** Newer field names win; an older back-end's `overdueCount`/`overdueAmount` stand in for them. */
export function readSummary(answer: FinanceSummaryAnswer): FinanceSummary {
  const { overdueCount, overdueAmount, ...rest } = answer;
  return {
    ...rest,
    receivableOverdueCount: answer.receivableOverdueCount ?? overdueCount ?? 0,
    receivableOverdueAmount: answer.receivableOverdueAmount ?? overdueAmount ?? 0,
    payableDueThisWeekCount: answer.payableDueThisWeekCount ?? answer.dueThisWeekCount ?? 0,
  };
}

/** What is still owed on an installment: its face value less what was paid, in centavos. */
export function outstandingCents(installment: Pick<FinanceInstallment, "amount" | "paidAmount">): number {
  return toCents(installment.amount) - toCents(installment.paidAmount);
}

export interface LateChargeRates {
  latePenaltyPercent: number | null;
  monthlyInterestPercent: number | null;
}

export interface LateCharges {
  daysLate: number;
  outstanding: number;
  penalty: number;
  interest: number;
  total: number;
}

const calendarDay = (date: string) => Date.parse(date.slice(0, 10) + "T00:00:00Z");

// n ÷ d to the nearest integer with halves up, for n ≥ 0: exact in big integers, because
// 1500 × 2,3 in floating point is 3449,9999… and would round 34,5 centavos down.
function divideHalfUp(numerator: bigint, denominator: bigint): number {
  return Number((2n * numerator + denominator) / (2n * denominator));
}

/** A rate with up to two decimals in hundredths of a percent: 2,3 % is 230. */
const hundredths = (percent: number | null) => BigInt(Math.round((percent ?? 0) * 100));

/** Penalty once, interest per day late (a month counted as 30 days), in centavos, halves up. */
export function computeLateCharges(outstanding: number, dueDate: string, settledAt: string, rates: LateChargeRates): LateCharges {
  const cents = Math.max(0, toCents(outstanding));
  const daysLate = Math.max(0, Math.round((calendarDay(settledAt) - calendarDay(dueDate)) / DAY_MS));
  if (daysLate === 0 || cents === 0) return { daysLate, outstanding: fromCents(cents), penalty: 0, interest: 0, total: fromCents(cents) };
  const base = BigInt(cents);
  const penalty = divideHalfUp(base * hundredths(rates.latePenaltyPercent), 10_000n);
  const interest = divideHalfUp(base * hundredths(rates.monthlyInterestPercent) * BigInt(daysLate), 300_000n);
  return { daysLate, outstanding: fromCents(cents), penalty: fromCents(penalty), interest: fromCents(interest), total: fromCents(cents + penalty + interest) };
}

export interface SettlementChoice {
  installment: FinanceInstallment;
  cashAccountId: string;
  settledAt: string;
  idempotencyKey: string;
  /** What really moved, when the user typed it or late charges raise it; otherwise absent. */
  actualAmount?: number;
}

/** The allocation carries the open face value; the method goes only when one is expected. */
export function settlementBody({ installment, cashAccountId, settledAt, idempotencyKey, actualAmount }: SettlementChoice): SettlementRequest {
  return {
    cashAccountId,
    settledAt,
    allocations: [{ installmentId: installment.id, amount: fromCents(outstandingCents(installment)) }],
    idempotencyKey,
    ...(actualAmount === undefined ? {} : { actualAmount }),
    ...(installment.expectedMethod ? { method: installment.expectedMethod } : {}),
  };
}

/** The opening balance may be a debt: the only amount typed with a minus. */
export const OPENING_BALANCE_RULES = { signed: true } as const;

/**
 * The opening balance as typed: read by the same reader as every money field ("10.50" is ten
 * reais and fifty, "1.234,56" is 1234.56), a leading minus for a debt, blank for nothing. A text
 * that is no number, with more than two decimals or past R$ 999.999.999,99 is refused, never cut.
 */
export function readOpeningBalance(text: string): { amount: number } | { problem: string } {
  const typed = readTypedAmount(text, OPENING_BALANCE_RULES);
  if (typed.kind === "blank") return { amount: 0 };
  if (typed.kind === "refused") return { problem: typed.problem };
  return { amount: fromCents(toCents(typed.value)) };
}

/** Each expense's share of the month, in whole percent; a month of zeros gives 0 % each. */
export function expenseShares(amounts: readonly number[]): number[] {
  const cents = amounts.map(toCents);
  const sum = cents.reduce((total, value) => total + value, 0) || 1;
  return cents.map((value) => Math.round((value / sum) * 100));
}
