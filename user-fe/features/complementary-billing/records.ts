// Complementary billing's two-part calculations, as the back-end sends them. Amounts are reais;
// dates "YYYY-MM-DD"; moments ISO date-times. All arithmetic of the parts is the back-end's.

import type { BoletoIssueOutcome, BoletoStatus } from "@/features/billing";
import type { InstallmentPlanRow } from "@/shared/installments";

export type TwoPartSource = "pedido" | "proposta" | "nota";

export interface TwoPartSourceInfo {
  value: TwoPartSource;
  choice: string;
  numberLabel: string;
  short: string;
}

export const TWO_PART_SOURCES: readonly TwoPartSourceInfo[] = [
  { value: "pedido", choice: "Pedido do Bling (sem nota)", numberLabel: "Número do pedido", short: "Pedido" },
  { value: "proposta", choice: "Proposta comercial do Bling", numberLabel: "Número da proposta", short: "Proposta" },
  { value: "nota", choice: "Pedido com a nota já emitida", numberLabel: "Número do pedido", short: "Pedido com NF" },
];

export const sourceInfo = (source: TwoPartSource): TwoPartSourceInfo => TWO_PART_SOURCES.find((info) => info.value === source) ?? TWO_PART_SOURCES[0]!;

export interface TwoPartIssue {
  code: string;
  // "blocking", or another value shown as a remark.
  severity: string;
  message: string;
}

export interface TwoPartSimulation {
  source: TwoPartSource;
  number: string;
  date: string;
  customer: { name: string };
  factorPercent: number | null;
  invoiceNumber: string | null;
  lines: { code: string; quantity: number; unitPrice: number; nfUnitPrice: number; nfTotal: number }[];
  orderTotal: number;
  nfPart: number;
  // The IPI included in the NF part; null when the IPI is left to the NF itself.
  ipi: number | null;
  balance: number;
  issues: TwoPartIssue[];
}

export type TwoPartPartStatus = "a_cobrar" | "cobrada" | "paga";

export interface TwoPartNote {
  id: string;
  text: string;
  authorName: string;
  createdAt: string;
}

export interface TwoPartCalculation {
  id: string;
  source: TwoPartSource;
  sourceNumber: string;
  customer: { name: string };
  sellerName: string | null;
  factorPercent: number | null;
  invoiceNumber: string | null;
  createdByName: string;
  createdAt: string;
  orderTotal: number;
  nfPart: number;
  nfStatus: TwoPartPartStatus;
  nfMethod: string | null;
  ipi: number | null;
  balance: number;
  balanceStatus: TwoPartPartStatus;
  balanceMethod: string | null;
  balanceFiscalDocument: string | null;
  nfDueDates?: { dueDate: string; amount: number }[];
  notes: TwoPartNote[];
}

export type TwoPartPart = "nf" | "saldo";
export type TwoPartMethod = "pix" | "boleto";

export type TwoPartChargeInput = {
  part: TwoPartPart;
  method: TwoPartMethod;
  categoryId: string;
  fiscalDocument?: string;
} & ({ installmentPlan: InstallmentPlanRow[] } | { dueDate: string });

export interface TwoPartChargeResult {
  calculation: TwoPartCalculation;
  titleId: string;
  boletos: BoletoIssueOutcome[];
  share?: { token: string; customerName: string | null; phone: string | null };
}

export interface SiteBoletoPreview {
  boletos: { nossoNumero: string; number: string; dueDate: string | null; amount: number; payerName: string | null; samePayer: boolean; status: BoletoStatus }[];
  total: number;
  nfPart: number;
  gap: number;
}

export interface SiteBoletoAttachResult {
  calculation: TwoPartCalculation;
  boletos: { number: string }[];
  total: number;
  nfPart: number;
  gap: number;
}

export interface TwoPartListFilters {
  search?: string;
  seller?: string;
  minTotal?: number;
  maxTotal?: number;
  from?: string;
  to?: string;
  page?: number;
  perPage?: number;
}

export interface BlingSaleRow {
  source: "pedido" | "proposta";
  number: string;
  date: string;
  customerName: string | null;
  document: string | null;
  total: number;
  situation: string | null;
}

export interface BlingSaleQuery {
  source: "pedido" | "proposta";
  q?: string;
  sellerId?: number;
  minTotal?: number;
  maxTotal?: number;
  from: string;
  to: string;
}
