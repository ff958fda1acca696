// Small decisions about boletos shared by the billing pieces and the finance pages.

import { BoletoStatus, type BoletoCharge, type BoletoIssueOutcomeKind } from "./records";
import { shopToday } from "@/shared/format";

// The bank's 20-digit number that starts with "000" carries the boleto's own number in its last
// ten digits; every other value is shown as the bank wrote it.
export function formatNossoNumero(value: string | null | undefined): string | null {
  if (value === null || value === undefined || value === "") return null;
  if (/^\d{20}$/.test(value) && value.startsWith("000")) return String(Number(value.slice(-10)));
  return value;
}

export type BoletoStatusPlace = "finance" | "public" | "bankSite";

const STATUS_LABELS: Record<BoletoStatusPlace, Record<string, string>> = {
  finance: { registrado: "Registrado", liquidado: "Pago", baixado: "Cancelado" },
  public: { registrado: "Em aberto", liquidado: "Pago", baixado: "Cancelado" },
  bankSite: { registrado: "Em aberto no banco", liquidado: "Pago no banco", baixado: "Baixado no banco" },
};

// A status outside the table shows as it is.
export function boletoStatusLabel(status: string, place: BoletoStatusPlace): string {
  return Object.prototype.hasOwnProperty.call(STATUS_LABELS[place], status) ? STATUS_LABELS[place][status]! : status;
}

const OVERDUE_LABEL = "Vencido";

// The boleto panel's badge: a registered boleto whose due date is before today reads "Vencido".
// `today` is São Paulo's calendar day, so one due today is still open.
export function boletoBadgeLabel(charge: Pick<BoletoCharge, "status" | "dueDate">, today: string = shopToday()): string {
  if (charge.status === BoletoStatus.REGISTERED && charge.dueDate < today) return OVERDUE_LABEL;
  return boletoStatusLabel(charge.status, "finance");
}

export const BOLETO_ISSUE_OUTCOME_LABELS: Record<BoletoIssueOutcomeKind, string> = {
  emitido: "Emitido",
  ja_tinha: "Já tinha boleto",
  falhou: "Não emitido",
};
