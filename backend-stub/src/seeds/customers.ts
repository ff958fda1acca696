// Customers' assets and the history that keeps a deleted customer archived. The sales themselves
// belong to the sales routes; here only the few rows the customer page lists and the counts
// that decide between erasing and archiving.

import { SEED_STORE_ID } from "../seeds.js";

export interface StubCustomerAsset {
  id: string;
  storeId: string;
  customerId: string;
  identifier: string | null;
  description: string;
  attributes: Record<string, string>;
  notes: string | null;
  active: boolean;
}

export interface StubCustomerReferences {
  sales: number;
  quotes: number;
  serviceOrders: number;
  serviceInvoices: number;
  financialTitles: number;
  recurrences: number;
  subscriptions: number;
  complementaryCharges: number;
}

/** A sale as the sales list answers it, reduced to what the customer's history shows. */
export interface StubCustomerSale {
  id: string;
  customerId: string;
  date: string;
  items: unknown[];
  subtotal: number;
  discount: number;
  total: number;
  payments: { method: string; amount: number }[];
  paymentMethod: string;
  status: string;
  operator: string;
  sellerUserId: string | null;
  rejectionReason: string | null;
  nfceStatusCode: string | null;
  nfceStatusMessage: string | null;
  nfceNumber: number | null;
  nfceSeries: number | null;
  nfceKey: string | null;
  nfceProtocol: string | null;
  nfceAuthorizedAt: string | null;
  nfceEnvironment: number | null;
  nfceEmissionType: number | null;
  nfceQrCode: string | null;
  nfceContingencyAt: string | null;
}

export interface StubCustomerQuote {
  id: string;
  customerId: string;
  number: number;
  createdAt: string;
  total: number;
  status: string;
  assetId: string | null;
}

export interface CustomerRecordsState {
  assets: StubCustomerAsset[];
  sales: StubCustomerSale[];
  quotes: StubCustomerQuote[];
  /** Other history (service orders, invoices, titles…) counted by customer id. */
  otherReferences: Record<string, Partial<StubCustomerReferences>>;
}

export function seedCustomerRecords(): CustomerRecordsState {
  const sale = (id: string, customerId: string, date: string, total: number): StubCustomerSale => ({
    id,
    customerId,
    date,
    items: [],
    subtotal: total,
    discount: 0,
    total,
    payments: [{ method: "dinheiro", amount: total }],
    paymentMethod: "dinheiro",
    status: "autorizada",
    operator: "Carla Dias",
    sellerUserId: null,
    rejectionReason: null,
    nfceStatusCode: null,
    nfceStatusMessage: null,
    nfceNumber: null,
    nfceSeries: null,
    nfceKey: null,
    nfceProtocol: null,
    nfceAuthorizedAt: null,
    nfceEnvironment: null,
    nfceEmissionType: null,
    nfceQrCode: null,
    nfceContingencyAt: null,
  });
  return {
    assets: [
      {
        id: "asset-1",
        storeId: SEED_STORE_ID,
        customerId: "cust-3",
        identifier: "ABC1D23",
        description: "Fiat Fiorino 2019",
        attributes: { color: "Branco" },
        notes: null,
        active: true,
      },
    ],
    sales: [
      sale("sale-c1", "cust-1", "2025-05-02T13:10:00.000Z", 48.1),
      sale("sale-c2", "cust-1", "2025-05-11T18:45:00.000Z", 52.2),
      sale("sale-c3", "cust-1", "2025-05-20T14:32:00.000Z", 54),
    ],
    quotes: [
      // 22:00 in São Paulo on 10 June is already 11 June in UTC.
      { id: "quote-c1", customerId: "cust-1", number: 12, createdAt: "2025-06-11T01:00:00.000Z", total: 320, status: "sent", assetId: null },
    ],
    otherReferences: {},
  };
}
