// Customer records as the server exchanges them. Types only: the counter's quick search,
// the offline copy, quotes and the customer pages all read these shapes.

export type CustomerType = "PF" | "PJ";

export interface CustomerAddress {
  zipCode?: string;
  street?: string;
  number?: string;
  complement?: string;
  neighborhood?: string;
  city?: string;
  // A UF code of two capital letters.
  state?: string;
}

export interface CustomerAsset {
  id: string;
  // Written in capitals; the server refuses a second asset with the same identifier.
  identifier: string | null;
  description: string;
  attributes: Record<string, string>;
  notes: string | null;
  // A removed asset that the history still needs stays, inactive.
  active: boolean;
}

export interface Customer {
  id: string;
  type: CustomerType;
  name: string;
  // CPF (11 digits) or CNPJ (14 digits), digits only.
  document: string | null;
  phone: string | null;
  email: string | null;
  address: CustomerAddress | null;
  active: boolean;
  archivedAt: string | null;
  archivedBy: string | null;
  purchases: number;
  totalSpent: number;
  lastPurchase: string | null;
  assets?: CustomerAsset[];
}

interface AssetField {
  key: string;
  label: string;
}

// Null on the company settings means the store keeps no customer assets.
export interface AssetConfig {
  preset: string;
  nounSingular: string;
  nounPlural: string;
  identifierLabel: string;
  identifierKey: string;
  descriptionLabel: string;
  descriptionKey: string;
  fields: AssetField[];
}

// Counts that keep a deleted customer archived, in the order they are described.
export interface CustomerReferences {
  sales: number;
  quotes: number;
  serviceOrders: number;
  serviceInvoices: number;
  financialTitles: number;
  recurrences: number;
  subscriptions: number;
  complementaryCharges: number;
}

export interface CustomerDeleteResult {
  // "deleted" when erased; any other value means archived instead.
  result: string;
  references?: CustomerReferences;
}
