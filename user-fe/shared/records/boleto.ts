// A boleto as billing registers it and finance shows it beside its instalment. Amounts are reais
// (numbers with two decimals), due dates are calendar days "YYYY-MM-DD", moments are ISO date-times.

export const BoletoStatus = { REGISTERED: "registrado", PAID: "liquidado", CANCELLED: "baixado" } as const;
export type BoletoStatus = (typeof BoletoStatus)[keyof typeof BoletoStatus];

type BoletoSkipReason = "ja_quitada" | "cancelada" | "homologacao";

export type BillingEnvironment = "homologacao" | "producao";

export interface BoletoCharge {
  id: string;
  installmentId: string;
  status: BoletoStatus;
  nossoNumero: string | null;
  seuNumero: string;
  linhaDigitavel: string | null;
  qrCodePix: string | null;
  amount: number;
  listAmount: number | null;
  dueDate: string;
  environment: BillingEnvironment;
  paidAt: string | null;
  paidAmount: number | null;
  settlementId: string | null;
  settlementSkippedReason: BoletoSkipReason | null;
  reminderSentAt: string | null;
}

export type BoletoIssueOutcomeKind = "emitido" | "ja_tinha" | "falhou";

export interface BoletoIssueOutcome {
  installmentId: string;
  number: number;
  outcome: BoletoIssueOutcomeKind;
  message: string | null;
}
