// The title-boletos dialog's decisions: which installments can become boletos, what each row's
// boleto cell says, and the message sent with them.

import { fromCents, toCents } from "@/shared/format";
import { buildChargeMessage } from "./messages";
import type { BoletoIssueOutcome, ShareLink, TitleBoletoInstallment, TitleBoletoPreview } from "./records";
import { BOLETO_ISSUE_OUTCOME_LABELS, formatNossoNumero } from "./rules";
import { TITLE_BOLETOS_TEXTS as T } from "./texts";

export interface InstallmentGroups {
  toRegister: TitleBoletoInstallment[];
  registered: TitleBoletoInstallment[];
  blocked: TitleBoletoInstallment[];
}

export function groupInstallments(preview: TitleBoletoPreview): InstallmentGroups {
  const { installments } = preview;
  return {
    toRegister: installments.filter((installment) => installment.chargeId === null && installment.problems.length === 0),
    registered: installments.filter((installment) => installment.chargeId !== null),
    blocked: installments.filter((installment) => installment.chargeId === null && installment.problems.length > 0),
  };
}

export const titleTotal = (preview: TitleBoletoPreview) => fromCents(preview.installments.reduce((sum, installment) => sum + toCents(installment.amount), 0));

export function installmentLabel(preview: TitleBoletoPreview, installment: TitleBoletoInstallment): string {
  const count = preview.installmentCount ?? preview.installments.length;
  return count > 1 ? `${installment.number}/${count}` : String(installment.number);
}

export type BoletoCellTone = "rejected" | "pending" | "plain";

export function boletoCell(installment: TitleBoletoInstallment, outcomes: ReadonlyMap<string, BoletoIssueOutcome> | null): { text: string; tone: BoletoCellTone } {
  const outcome = outcomes?.get(installment.installmentId);
  if (outcome?.outcome === "falhou") return { text: T.notIssued(outcome.message ?? ""), tone: "rejected" };
  if (installment.chargeId !== null) {
    const label = outcome ? BOLETO_ISSUE_OUTCOME_LABELS[outcome.outcome] : BOLETO_ISSUE_OUTCOME_LABELS.emitido;
    return { text: `${label} ${T.boletoNumber(formatNossoNumero(installment.nossoNumero) ?? T.numberUnknown)}`, tone: "plain" };
  }
  if (installment.problems.length > 0) return { text: installment.problems[0]!.message, tone: "pending" };
  return { text: T.toIssue, tone: "plain" };
}

export function titleMessage(preview: TitleBoletoPreview, link: ShareLink, url: string): string {
  return buildChargeMessage({
    customerName: link.customerName,
    storeName: null,
    description: preview.description,
    items: groupInstallments(preview).registered.map(({ number, amount, dueDate }) => ({ number, amount, dueDate })),
    link: url,
  });
}
