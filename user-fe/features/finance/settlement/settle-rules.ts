// What the settlement dialog shows and sends, decided without a screen: the open amount, whether
// late charges count, the line that explains them, and the actual amount that really moved.

import { formatCurrency, fromCents, parseBrDecimal, readTypedAmount, toCents } from "@/shared/format";
import { computeLateCharges, outstandingCents, type LateCharges } from "../money";
import type { CashAccount, FinanceInstallment } from "../records";
import { SETTLE_TEXTS as T } from "./texts";

export interface SettleFigures {
  /** The open face value, in reais. */
  outstanding: number;
  /** Late charges when they count (a late receivable whose total is above what is open). */
  late: LateCharges | null;
  /** The amount under "Recebido"/"Pago". */
  shown: number;
}

export function settleFigures(installment: FinanceInstallment, settledAt: string): SettleFigures {
  const outstanding = fromCents(outstandingCents(installment));
  if (installment.direction !== "receivable" || settledAt === "") return { outstanding, late: null, shown: outstanding };
  const charges = computeLateCharges(outstanding, installment.dueDate, settledAt, installment);
  const late = toCents(charges.total) > toCents(outstanding) ? charges : null;
  return { outstanding, late, shown: late ? late.total : outstanding };
}

/** "R$ 100,00 + multa R$ 2,00 + juros R$ 0,50 · 15 dias de atraso". */
export function lateChargeLine(late: LateCharges): string {
  return (
    formatCurrency(late.outstanding) +
    (late.penalty > 0 ? T.penalty + formatCurrency(late.penalty) : "") +
    (late.interest > 0 ? T.interest + formatCurrency(late.interest) : "") +
    T.daysLate(late.daysLate)
  );
}

/** Only active accounts are offered; the chosen one stays when it still is, else the first. */
export function offeredAccounts(accounts: readonly CashAccount[]): CashAccount[] {
  return accounts.filter((account) => account.active);
}

export function keptAccount(accounts: readonly CashAccount[], chosen: string | null): string | null {
  return accounts.some((account) => account.id === chosen) ? chosen : (accounts[0]?.id ?? null);
}

export type ActualAmount = { ok: true; amount: number | undefined } | { ok: false; message: string };

/**
 * What really moved. Typed: read like every money field ("10.50" is ten reais and fifty) and
 * refused unless above 0 and within the bound. Not typed: the late-charge total when it counts,
 * else nothing is sent.
 */
export function actualAmount(different: boolean, text: string, figures: SettleFigures): ActualAmount {
  if (!different) return { ok: true, amount: figures.late ? figures.late.total : undefined };
  const typed = readTypedAmount(text);
  if (typed.kind === "number" && typed.value > 0) return { ok: true, amount: fromCents(toCents(typed.value)) };
  // A number above 0 past the bound or with a third decimal is refused in the field's words; no
  // number, or none above 0, asks for the amount.
  if (typed.kind === "refused" && parseBrDecimal(text) > 0) return { ok: false, message: typed.problem };
  return { ok: false, message: T.noActual };
}
