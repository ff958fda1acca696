// What the month summary says, decided from the figures in centavos: the balance sentence, the
// "before the start" note and the totals' lines.

import { fromCents, toCents } from "@/shared/format";
import type { FinanceSummary } from "./records";

export type BalanceVerdict =
  | { kind: "red" }
  | { kind: "short"; missing: number; overdue: number | null }
  | { kind: "fine"; projected: number };

export function balanceVerdict(summary: Pick<FinanceSummary, "balance" | "projectedEndOfMonth" | "receivableOverdueAmount">): BalanceVerdict {
  if (toCents(summary.balance) < 0) return { kind: "red" };
  const projected = toCents(summary.projectedEndOfMonth);
  if (projected < 0) {
    const overdue = toCents(summary.receivableOverdueAmount);
    return { kind: "short", missing: fromCents(-projected), overdue: overdue > 0 ? fromCents(overdue) : null };
  }
  return { kind: "fine", projected: fromCents(projected) };
}

/** The money that moved before the start date: its size and whether it entered; null when none. */
export function beforeStartNote(beforeStart: number, financeStartedAt: string | null): { amount: number; entered: boolean } | null {
  const cents = toCents(beforeStart);
  if (cents === 0 || !financeStartedAt) return null;
  return { amount: fromCents(Math.abs(cents)), entered: cents > 0 };
}
