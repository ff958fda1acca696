// Customers' assets and the history besides sales that keeps a deleted customer archived (the
// sales are the sales resource's own records).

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

interface StubCustomerQuote {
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
  quotes: StubCustomerQuote[];
  /** Other history (service orders, invoices, titles…) counted by customer id. */
  otherReferences: Record<string, Partial<StubCustomerReferences>>;
}
