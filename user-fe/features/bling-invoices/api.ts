// NF-e issued in Bling from a Bling sales order: the order, Bling's natures, preparing a draft in
// Bling, transmitting it after the confirmation, following it, and the history of emissions.

import { apiJson, apiPath, buildQuery } from "@/shared/api";

export interface BlingOrderItemForInvoice {
  id: string;
  code: string;
  description: string;
  quantity: number;
  available: number;
  unit: string;
  unitPrice: number;
}

export interface BlingOrderForInvoice {
  orderNumber: string;
  revision: number;
  customer: { name: string; document: string; uf: string | null };
  issuer: { name: string; document: string };
  issuerUnit: { label: string; document: string; uf: string } | null;
  volumes: { quantity: number; grossWeight: number } | null;
  invoices: { id: string; number: string; series: string; status: number; total: number }[];
  blocking: string[];
  items: BlingOrderItemForInvoice[];
}

// "draft" ready for review; "issued" once SEFAZ answered and nothing is left to follow.
type OrderInvoiceStage = "draft" | "failed" | "preparing" | "sending" | "issued";

export type FiscalTotalKey =
  | "products" | "freight" | "insurance" | "discount" | "expenses" | "icmsBase" | "icms"
  | "icmsStBase" | "icmsSt" | "ipi" | "pis" | "cofins" | "importTax" | "approximateTaxes";

interface OrderInvoiceDocument {
  number: string;
  series: string;
  status: number;
  total: number;
  key: string | null;
  fiscalTotals: Partial<Record<FiscalTotalKey, number | null>> & { source: "xml" | "api" | string };
}

interface PriceAdjustment {
  code: string;
  previewUnitPrice: number;
  blingUnitPrice: number;
  previewTotal: number;
  blingTotal: number;
  difference: number;
}

export interface OrderInvoice {
  id: string;
  orderNumber: string;
  revision: number;
  stage: OrderInvoiceStage;
  document: OrderInvoiceDocument | null;
  priceAdjustments: PriceAdjustment[];
  message: string | null;
  snapshot: {
    natureId: number;
    natureDescription: string | null;
    discountPercent: number;
    lines: { itemId: string; quantity: number }[];
    preview: BlingOrderForInvoice;
  };
  createdByName: string;
  createdAt: string;
}

export interface PrepareOrderInvoiceBody {
  revision: number;
  items: { itemId: string; quantity: number }[];
  discountPercent: number;
  natureId: number;
  requestId: string;
}

export interface OrderInvoiceListQuery {
  orderNumber?: string;
  status?: number;
  page: number;
  perPage: number;
}

const send = (body: unknown): RequestInit => ({ method: "POST", body: JSON.stringify(body) });

export const blingInvoicesApi = {
  getBlingOrderForInvoice: (orderNumber: string) => apiJson<BlingOrderForInvoice>(apiPath`/bling-invoices/orders/${orderNumber}`),
  listBlingOperationNatures: () => apiJson<{ id: number; descricao: string }[]>("/bling-invoices/operation-natures"),
  prepareOrderInvoice: (orderNumber: string, body: PrepareOrderInvoiceBody) => apiJson<OrderInvoice>(apiPath`/bling-invoices/orders/${orderNumber}/prepare`, send(body)),
  sendOrderInvoice: (id: string, revision: number) => apiJson<OrderInvoice>(apiPath`/bling-invoices/invoices/${id}/send`, send({ revision, accepted: true })),
  syncOrderInvoice: (id: string, invoiceId?: number) => apiJson<OrderInvoice>(apiPath`/bling-invoices/invoices/${id}/sync`, send(invoiceId === undefined ? {} : { invoiceId })),
  listOrderInvoices: (query: OrderInvoiceListQuery) => apiJson<{ data: OrderInvoice[]; total: number }>("/bling-invoices/invoices" + buildQuery({ ...query })),
};
