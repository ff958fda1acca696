// The quotes the stand-in keeps, and the Quote answer made from them. A quote holds ids of its
// customer and asset; the answer carries the records as they are now, like the real server does.

import type { Customer, CustomerAddress, StubStore } from "../records.js";
import type { CustomerRecordsState } from "../customers/records.js";

export const QUOTE_STATUSES = ["draft", "sent", "approved", "rejected", "expired", "converted"] as const;
export type QuoteStatus = (typeof QUOTE_STATUSES)[number];
export type ItemKind = "service" | "part";

export interface StubQuoteItem {
  id: string;
  productId: string | null;
  productName: string;
  details: string | null;
  quantity: number;
  unitPrice: number;
  kind: ItemKind;
  position: number;
}

export interface StubQuote {
  id: string;
  storeId: string;
  number: number;
  status: QuoteStatus;
  customerId: string | null;
  assetId: string | null;
  items: StubQuoteItem[];
  discount: number;
  validUntil: string;
  deliveryTime: string;
  paymentTerms: string;
  notes: string;
  extraFields: { key: string; label: string; value: string }[];
  sellerUserId: string | null;
  operator: string;
  createdAt: string;
  publicToken: string;
  convertedSaleId: string | null;
}

export interface QuoteBook {
  quotes: StubQuote[];
  /** The last number handed out, per store. */
  lastNumber: Map<string, number>;
  /** Purchases of missing stock recorded with conversions into sales. */
  stockPurchases: QuoteStockPurchase[];
}

export function createQuoteBook(): QuoteBook {
  return { quotes: [], lastNumber: new Map(), stockPurchases: [] };
}

export function nextQuoteNumber(book: QuoteBook, storeId: string): number {
  const number = (book.lastNumber.get(storeId) ?? 0) + 1;
  book.lastNumber.set(storeId, number);
  return number;
}

/** A stock purchase recorded with a conversion: the missing units bought for this job. */
interface QuoteStockPurchase {
  id: string;
  storeId: string;
  quoteId: string;
  saleId: string;
  productId: string;
  quantity: number;
  unitCost: number | null;
  supplier: string | null;
  createdAt: string;
}

/** What a quote's answer reads besides the quote: its customer and the customer's asset. */
export interface QuoteAnswerSlice {
  customers: Customer[];
  customerRecords: CustomerRecordsState;
}

export const cents = (amount: number) => Math.round(amount * 100);

export function quoteSubtotalCents(quote: Pick<StubQuote, "items">): number {
  return quote.items.reduce((sum, item) => sum + cents(item.quantity * item.unitPrice), 0);
}

function customerAnswer(state: QuoteAnswerSlice, quote: StubQuote) {
  const customer = state.customers.find((candidate) => candidate.id === quote.customerId && candidate.storeId === quote.storeId);
  if (!customer) return null;
  const { storeId: _storeId, ...record } = customer;
  return record;
}

function assetAnswer(state: QuoteAnswerSlice, quote: StubQuote) {
  const asset = state.customerRecords.assets.find((candidate) => candidate.id === quote.assetId && candidate.storeId === quote.storeId);
  if (!asset) return null;
  const { storeId: _storeId, customerId: _customerId, ...record } = asset;
  return record;
}

export function toQuote(state: QuoteAnswerSlice, quote: StubQuote) {
  const subtotalCents = quoteSubtotalCents(quote);
  const { storeId: _storeId, customerId: _customerId, assetId: _assetId, items, extraFields, ...fields } = quote;
  return {
    ...fields,
    customer: customerAnswer(state, quote),
    asset: assetAnswer(state, quote),
    items: [...items].sort((a, b) => a.position - b.position).map((item) => ({ ...item })),
    subtotal: subtotalCents / 100,
    discount: quote.discount,
    total: Math.max(0, subtotalCents - cents(quote.discount)) / 100,
    extraFields: extraFields.map((field) => ({ ...field })),
  };
}

interface PublicCustomer {
  name: string;
  phone: string | null;
  address: CustomerAddress | null;
}

// The customer's page is open to anyone holding the link: it carries the customer's name, phone
// and address, the only things that page shows, and nothing else of the customer or the asset.
export function toPublicQuote(state: QuoteAnswerSlice & { stores: StubStore[] }, quote: StubQuote) {
  const full = toQuote(state, quote);
  const customer: PublicCustomer | null = full.customer ? { name: full.customer.name, phone: full.customer.phone, address: full.customer.address } : null;
  const store = state.stores.find((candidate) => candidate.id === quote.storeId);
  const settings = (store?.company ?? {}) as Record<string, unknown>;
  const text = (key: string) => (typeof settings[key] === "string" ? (settings[key] as string) : "");
  return {
    quote: { ...full, customer, asset: null, sellerUserId: null },
    company: {
      name: text("name") || (store?.name ?? ""),
      tradeName: text("tradeName"),
      logoUrl: typeof settings.logoUrl === "string" ? settings.logoUrl : null,
      phone: text("phone"),
      whatsapp: text("whatsapp"),
      email: text("email"),
      cnpj: text("cnpj"),
      address: (settings.address as CustomerAddress | undefined) ?? {},
      primaryColor: typeof settings.primaryColor === "string" ? settings.primaryColor : null,
    },
    customer,
  };
}

/** The customer page's short form of a customer's quotes, newest first. */
export function customerQuoteSummaries(state: { quotes: QuoteBook }, storeId: string | undefined, customerId: string) {
  return state.quotes.quotes
    .filter((quote) => quote.storeId === storeId && quote.customerId === customerId)
    .sort((a, b) => b.number - a.number)
    .map((quote) => ({
      id: quote.id,
      customerId,
      number: quote.number,
      createdAt: quote.createdAt,
      total: Math.max(0, quoteSubtotalCents(quote) - cents(quote.discount)) / 100,
      status: quote.status,
      assetId: quote.assetId,
    }));
}
