// The store's Bling account as the stand-in plays it: the sales orders, the operation natures of
// Bling, the NFs Bling issued (with their duplicatas) and the emissions prepared from orders.

export interface BlingState {
  orders: BlingOrder[];
  natures: { id: number; descricao: string }[];
  invoices: BlingInvoice[];
  orderInvoices: StubOrderInvoice[];
  /** Per store and requestId: the emission a preparation made, with the body it came with. */
  prepareRequests: Map<string, { fingerprint: string; orderInvoiceId: string }>;
  /** Syncs an emission in "sending" answers before SEFAZ authorises it (scripted by tests). */
  syncsBeforeAuthorisation: number;
  nextInvoiceNumber: number;
}

export interface BlingOrderItem {
  id: string;
  code: string;
  description: string;
  unit: string;
  /** Ordered quantity. */
  quantity: number;
  /** Already invoiced in Bling. */
  invoiced: number;
  unitPrice: number;
  /** The product's NCM, or null when the product has none. */
  ncm: string | null;
}

export interface BlingOrder {
  storeId: string;
  number: string;
  /** Bling's version of the order; grows with every change made there. */
  revision: number;
  customer: { name: string; document: string; uf: string | null };
  volumes: { quantity: number; grossWeight: number } | null;
  items: BlingOrderItem[];
}

type BlingUnit = "matriz" | "filial";

export interface BlingInvoice {
  id: string;
  storeId: string;
  unit: BlingUnit;
  /** Name of the Bling account that issued it. */
  issuer: string;
  number: string;
  series: string | null;
  issueDate: string | null;
  accessKey: string | null;
  /** Bling's NF situation, 1 to 11; 5 is "Autorizada". */
  status: number;
  customer: { name: string; document: string | null; email: string | null };
  installments: { number: number; dueDate: string; amountCents: number }[];
  totalCents: number;
  /** The receivable that billing made of it. */
  chargedTitleId: string | null;
}

type OrderInvoiceStage = "draft" | "failed" | "preparing" | "sending" | "issued";

export const FISCAL_TOTAL_KEYS = ["products", "freight", "insurance", "discount", "expenses", "icmsBase", "icms", "icmsStBase", "icmsSt", "ipi", "pis", "cofins", "importTax", "approximateTaxes"] as const;

export interface StubOrderInvoice {
  id: string;
  storeId: string;
  orderNumber: string;
  revision: number;
  /** The order's revision once this draft was prepared: a later change of the order makes the draft stale. */
  orderRevision: number;
  stage: OrderInvoiceStage;
  document: {
    blingInvoiceId: string;
    number: string;
    series: string;
    status: number;
    totalCents: number;
    key: string | null;
    fiscalTotals: Record<(typeof FISCAL_TOTAL_KEYS)[number], number | null> & { source: "xml" | "api" };
  } | null;
  priceAdjustments: { code: string; previewUnitPrice: number; blingUnitPrice: number; previewTotal: number; blingTotal: number; difference: number }[];
  message: string | null;
  snapshot: { natureId: number; natureDescription: string | null; discountPercent: number; lines: { itemId: string; quantity: number }[]; preview: unknown };
  createdByName: string;
  createdAt: string;
}
