import type { Customer } from "@/shared/records";
import type { Quote, QuoteItem } from "./records";

export function lineOf(fields: Partial<QuoteItem> = {}): QuoteItem {
  return { id: "i1", productId: "p1", productName: "Filtro de óleo", details: null, quantity: 2, unitPrice: 25, kind: "part", position: 1, ...fields };
}

export function customerOf(fields: Partial<Customer> = {}): Customer {
  return {
    id: "c1", type: "PF", name: "Joana Lima", document: null, phone: "11987654321", email: null, address: null,
    active: true, archivedAt: null, archivedBy: null, purchases: 0, totalSpent: 0, lastPurchase: null, ...fields,
  };
}

export function quoteOf(fields: Partial<Quote> = {}): Quote {
  return {
    id: "q1",
    number: 42,
    status: "draft",
    customer: customerOf(),
    asset: null,
    items: [lineOf()],
    subtotal: 50,
    discount: 0,
    total: 50,
    validUntil: "2026-03-20",
    deliveryTime: "",
    paymentTerms: "",
    notes: "",
    extraFields: [],
    sellerUserId: null,
    operator: "Ana",
    createdAt: "2026-03-11T01:30:00.000Z",
    publicToken: "tok/en 1",
    convertedSaleId: null,
    ...fields,
  };
}
