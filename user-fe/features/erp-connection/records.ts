// The records of the store's Bling connection and of complementary billing from an order and its
// NFs, as the back-end sends them. Amounts are reais; dates "YYYY-MM-DD"; moments ISO date-times.

import type { BoletoIssueOutcome, InstallmentPlanRow } from "@/shared/records";

type BlingApp = "store" | "tresko" | "incomplete" | "none";

export interface BlingStatus {
  app: BlingApp;
  hasClientId: boolean;
  hasClientSecret: boolean;
  // A connection may be started.
  configured: boolean;
  connected: boolean;
  connectedAt: string | null;
  connectedBy: string | null;
  connectionApp: "store" | "tresko" | null;
}

export interface BlingAppInput {
  clientId?: string;
  clientSecret?: string;
}

export const BLING_NF_STATUS_LABELS: Record<string, string> = {
  authorized: "autorizada",
  cancelled: "cancelada",
  rejected: "rejeitada",
  denied: "denegada",
  pending: "pendente",
};

export type InvoiceUnit = "" | "matriz" | "filial";

export const INVOICE_UNIT_OPTIONS: readonly { value: InvoiceUnit; label: string }[] = [
  { value: "", label: "Todas" },
  { value: "matriz", label: "Matriz" },
  { value: "filial", label: "Filial" },
];

interface ReconciliationIssue {
  code: string;
  severity: "blocking" | "warning";
  message: string;
}

export interface ComplementaryOrderReconciliation {
  order: { number: string };
  orderDate: string;
  customer: { name: string; document: string | null };
  summary: {
    orderProductsTotal: number;
    /** Freight and other expenses of the order; they go whole on the NF. Absent from older servers. */
    orderFreight?: number;
    invoicesIpi: number;
    commercialTotal: number;
    kovalAmount: number;
    alreadyCharged: number;
    tamoroBalance: number;
    issues: ReconciliationIssue[];
    // The NF prices differ from the order's.
    requiresAccountingSignOff: boolean;
  };
  // The due dates of the NFs' duplicatas.
  installments: { dueDate: string; amount: number }[];
  invoices: { number: string; series: string | null; status: string; productsTotal: number; ipi: number; total: number }[];
  activeCharge: { amount: number; fiscalDocument: string; confirmedAt: string } | null;
}

export interface ComplementaryCharge {
  id: string;
  orderNumber: string;
  customerName: string | null;
  fiscalDocument: string;
  amount: number;
  confirmedAt: string;
  // "cancelada" marks a cancelled charge.
  status: string;
}

export type ComplementaryInvoiceQuery = { unit?: InvoiceUnit } | { id: string };

export type ComplementaryOrderInput = {
  fiscalDocument: string;
  accepted: true;
  categoryId: string;
} & ({ installmentPlan: InstallmentPlanRow[] } | { dueDate: string });

export interface ComplementaryOrderResult {
  charge: { amount: number; fiscalDocument: string; titleId: string | null };
  boletos: BoletoIssueOutcome[];
}

export interface InvoiceCandidate {
  blingInvoiceId: string;
  number: string;
  series: string | null;
  issuer: string;
  issueDate: string | null;
  customerName: string;
  total: number | null;
}
