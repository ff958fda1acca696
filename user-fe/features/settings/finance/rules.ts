// Pure decisions of the finance tab: reading the typed percentages and days (a text that is no
// number is refused, never sent as 0), the body of a payment term, and the preview's sentence.

import { formatCurrency, formatDateOnly, readTypedPercent } from "@/shared/format";
import { paymentMethodLabel, type PaymentMethod } from "@/shared/sales";
import type { FinanceStartDatePreview } from "@/features/finance";
import type { PaymentTerm, PaymentTermRequest } from "../api";
import { FINANCE_SETTINGS_TEXTS as T } from "./texts";

const CARD_FEE_METHODS: readonly PaymentMethod[] = ["dinheiro", "pix", "debito", "credito", "credito_parcelado"];
const MAX_DAYS = 365;

/** A percentage as its own text with a decimal comma; empty when there is none. */
export const percentText = (value: number | null) => (value === null ? "" : String(value).replace(".", ","));

export interface TermRow {
  method: string;
  label: string;
  days: string;
  fee: string;
}

export function termRows(terms: readonly PaymentTerm[]): TermRow[] {
  return terms
    .filter((term) => (CARD_FEE_METHODS as readonly string[]).includes(term.method))
    .map((term) => ({ method: term.method, label: term.label ?? "", days: String(term.settlementDays), fee: term.feePercent === null ? "" : String(term.feePercent) }));
}

export const methodLabel = paymentMethodLabel;

/** The row's body, or the reason it cannot be sent: days a whole number, the fee 0 to 100 with at most two decimals, or blank. */
export function termBody(row: TermRow): { ok: true; body: PaymentTermRequest } | { ok: false; message: string } {
  const days = row.days.trim();
  if (!/^\d+$/.test(days) || Number(days) > MAX_DAYS) return { ok: false, message: T.badDays };
  const typed = readTypedPercent(row.fee);
  if (typed.kind === "refused") return { ok: false, message: typed.reason === "decimals" ? T.feeDecimals : T.badFee };
  const fee = typed.kind === "percent" ? typed.value : null;
  const label = row.label.trim();
  return {
    ok: true,
    body: { method: row.method, ...(label === "" ? {} : { label }), settlementDays: Number(days), ...(fee === null ? {} : { feePercent: fee }) },
  };
}

/** The status line under the new date, and the warning that follows it when the balance moves. */
export function previewLines(preview: FinanceStartDatePreview): { status: string; warning: string | null; needsConsent: boolean } {
  const date = formatDateOnly(preview.candidate);
  if (preview.delta === 0) return { status: T.unchanged(date), warning: null, needsConsent: false };
  const entering = preview.delta > 0;
  const status =
    T.changes(date, formatCurrency(preview.balanceNow), formatCurrency(preview.balanceWithCandidate)) + T.moved(preview.settlementsMoved, entering);
  const amount = formatCurrency(Math.abs(preview.delta));
  return { status, warning: T.attention + (entering ? T.enters(amount) : T.leaves(amount)), needsConsent: !entering };
}
