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

export interface StubCustomerSale {
  id: string;
  customerId: string;
  number: number;
  createdAt: string;
  total: number;
  status: string;
  paymentMethod: string;
  customerName: string;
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
  const sale = (id: string, customerId: string, number: number, createdAt: string, total: number, customerName: string): StubCustomerSale => ({
    id,
    customerId,
    number,
    createdAt,
    total,
    status: "completed",
    paymentMethod: "cash",
    customerName,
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
      sale("sale-c1", "cust-1", 101, "2025-05-02T13:10:00.000Z", 48.1, "João da Silva"),
      sale("sale-c2", "cust-1", 117, "2025-05-11T18:45:00.000Z", 52.2, "João da Silva"),
      sale("sale-c3", "cust-1", 130, "2025-05-20T14:32:00.000Z", 54, "João da Silva"),
    ],
    quotes: [
      // 22:00 in São Paulo on 10 June is already 11 June in UTC.
      { id: "quote-c1", customerId: "cust-1", number: 12, createdAt: "2025-06-11T01:00:00.000Z", total: 320, status: "sent", assetId: null },
    ],
    otherReferences: {},
  };
}
