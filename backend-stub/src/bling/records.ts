// The store's Bling account as the stand-in plays it: the sales orders, the operation natures of
// Bling, the NFs Bling issued (with their duplicatas) and the emissions prepared from orders.

import { seedBlingOrders, type BlingOrder } from "./orders.js";
import { seedBlingInvoices, type BlingInvoice } from "./invoices.js";
import type { StubOrderInvoice } from "./order-invoices.js";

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

export function seedBling(): BlingState {
  return {
    orders: seedBlingOrders(),
    natures: [
      { id: 15103, descricao: "Venda de mercadorias" },
      { id: 15104, descricao: "Venda para entrega futura" },
    ],
    invoices: seedBlingInvoices(),
    orderInvoices: [],
    prepareRequests: new Map(),
    syncsBeforeAuthorisation: 0,
    nextInvoiceNumber: 1301,
  };
}
