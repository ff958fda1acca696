import { apiJson, buildQuery } from "@/shared/api";

export interface CommissionMeasures {
  sales: number;
  base: number;
  commission: number;
  awaiting: number;
  reversed: number;
  paid: number;
  balance: number;
}

export interface CommissionRow extends CommissionMeasures {
  sellerUserId: string;
  sellerName: string;
}

type CommissionLineStatus = "aguardando" | "estornada" | "paga";

export interface CommissionReportLine {
  saleId: string;
  date: string;
  nfceNumber: number | null;
  customerName: string | null;
  total: number;
  commissionPercent: number | null;
  commissionAmount: number;
  status: CommissionLineStatus;
}

export interface CommissionReport {
  rows: CommissionRow[];
  totals: CommissionMeasures;
  lines?: CommissionReportLine[];
  payments?: { id: string; paidAt: string; amount: number }[];
}

export interface CommissionPayment {
  sellerUserId: string;
  cashAccountId: string;
  amount: number;
  paidAt: string;
}

export const commissionsApi = {
  getCommissionReport: (query: { from: string; to: string; sellerUserId?: string }) =>
    apiJson<CommissionReport>("/commissions/report" + buildQuery(query)),
  // The key makes a payment sent again after a lost answer book one expense.
  payCommission: (payment: CommissionPayment, idempotencyKey: string) =>
    apiJson<unknown>("/commissions/payments", {
      method: "POST",
      body: JSON.stringify(payment),
      headers: { "Idempotency-Key": idempotencyKey },
    }),
};
