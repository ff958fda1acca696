// Decisions about one instalment's boleto on the accounts page: what the row offers, the badge,
// the sentences of the preview and the plain text sent to a customer.

import { BoletoStatus, boletoBadgeLabel, formatNossoNumero, type BoletoCharge, type BoletoPreview } from "@/features/billing";
import { formatCnpj, formatCpf, formatCurrency, formatDate, formatDateOnly } from "@/shared/format";
import type { FinanceInstallment } from "../records";
import { SITE_BOLETOS_TEXTS } from "./batch-texts";
import { BOLETO_PREVIEW_TEXTS as P, CHARGE_BADGE_TEXTS as B, INSTALLMENT_BOLETO_TEXTS as T, REGISTERED_BOLETO_TEXTS as R } from "./texts";

export type RowBoletoAction = { kind: "none" } | { kind: "view" | "issue" | "label"; label: string | null; charge: BoletoCharge | null };

/** A slip counts as issued while the bank has it registered or paid; "baixado" is cancelled. */
const isIssued = (charge: BoletoCharge | null | undefined): charge is BoletoCharge =>
  !!charge && (charge.status === BoletoStatus.REGISTERED || charge.status === BoletoStatus.PAID);

function slipLabel(charge: BoletoCharge): string | null {
  const number = formatNossoNumero(charge.nossoNumero);
  const paidDay = charge.status === BoletoStatus.PAID && charge.paidAt ? formatDate(charge.paidAt) : null;
  if (!number && !paidDay) return null;
  return T.rowLabel(number) + (paidDay ? T.paidOn(paidDay) : "");
}

/** What a receivable row shows of its boleto. Issuing needs the slips loaded and an open row not overdue. */
export function rowBoletoAction(row: FinanceInstallment, charge: BoletoCharge | null, loaded: boolean): RowBoletoAction {
  if (row.direction !== "receivable") return { kind: "none" };
  const issued = isIssued(charge);
  const cancelled = charge?.status === BoletoStatus.CANCELLED;
  const canIssue = loaded && row.status === "open" && !row.overdue;
  if (!issued && !cancelled && !canIssue) return { kind: "none" };
  const label = charge && (issued || cancelled) ? slipLabel(charge) : null;
  const shown = charge && (issued || cancelled) ? charge : null;
  if (issued) return { kind: "view", label, charge: shown };
  return { kind: canIssue ? "issue" : "label", label, charge: shown };
}

export type ChargeBadgeTone = "success" | "muted" | "danger" | "outline";

export function chargeBadge(charge: Pick<BoletoCharge, "status" | "dueDate">, today?: string): { label: string; tone: ChargeBadgeTone } {
  if (charge.status === BoletoStatus.PAID) return { label: B.paid, tone: "success" };
  if (charge.status === BoletoStatus.CANCELLED) return { label: B.cancelled, tone: "muted" };
  const label = boletoBadgeLabel(charge, today);
  return label === B.overdue ? { label, tone: "danger" } : { label: B.registered, tone: "outline" };
}

const dayMonth = (date: string) => formatDateOnly(date).slice(0, 5);

/** "de {lista} por {valor} até {dd/mm}" when the slip carries a list amount. */
export function discountSentence(slip: { amount: number; listAmount: number | null; dueDate: string }): string | null {
  if (slip.listAmount === null) return null;
  return P.discount(formatCurrency(slip.listAmount), formatCurrency(slip.amount), dayMonth(slip.dueDate));
}

export const capitalised = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

/** The rates in their plain form with a decimal point (2.5, not 2,5). */
export function ratesSentence(preview: Pick<BoletoPreview, "latePenaltyPercent" | "monthlyInterestPercent">): string {
  const parts = [
    preview.latePenaltyPercent ? P.penalty(String(preview.latePenaltyPercent)) : null,
    preview.monthlyInterestPercent ? P.interest(String(preview.monthlyInterestPercent)) : null,
  ].filter((part): part is string => part !== null);
  return parts.length > 0 ? P.afterDue + parts.join(P.and) : P.noCharges;
}

export function payerDocument(document: string): string {
  const digits = document.replace(/\D/g, "");
  if (document.trim() === "") return P.noDocument;
  if (digits.length === 11) return formatCpf(digits);
  if (digits.length === 14) return formatCnpj(digits);
  return document;
}

/** A site boleto's payer document in its mask, or "sem documento". */
export function payerDocumentOrNone(document: string | null): string {
  return document && document.trim() !== "" ? payerDocument(document) : SITE_BOLETOS_TEXTS.noDocument;
}

/** The greeting and the plain text a customer receives by mail or a number-less WhatsApp link. */
export function plainSlipText(charge: BoletoCharge, customerName: string | null): string {
  const firstName = (customerName ?? "").trim().split(/\s+/)[0] ?? "";
  const lines = firstName ? [R.greeting(firstName), ""] : [];
  lines.push(R.plainAmount(formatCurrency(charge.amount), formatDateOnly(charge.dueDate)));
  const discount = discountSentence(charge);
  if (discount) lines.push(capitalised(discount) + ".");
  if (charge.linhaDigitavel) lines.push(R.plainLine(charge.linhaDigitavel));
  if (charge.qrCodePix) lines.push(R.plainPix(charge.qrCodePix));
  return lines.join("\n");
}

export const slipPdfName = (charge: BoletoCharge) => T.pdfName(charge.nossoNumero ?? charge.seuNumero);

/** The page keeps one slip per instalment: the one the bank has not written off, else the latest. */
export function chargesByInstallment(charges: readonly BoletoCharge[]): Map<string, BoletoCharge> {
  const map = new Map<string, BoletoCharge>();
  for (const charge of charges) {
    const kept = map.get(charge.installmentId);
    if (!kept || kept.status === BoletoStatus.CANCELLED || charge.status !== BoletoStatus.CANCELLED) map.set(charge.installmentId, charge);
  }
  return map;
}
