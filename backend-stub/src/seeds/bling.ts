// The store's Bling account at start: two sales orders, Bling's operation natures and four NFs
// issued today. Functions, so every reset hands out fresh objects.

import { SEED_STORE_ID } from "../seeds.js";
import { shopToday } from "../shop-day.js";
import { accessKeyFor, duplicatasOf } from "../bling/invoices.js";
import type { BlingInvoice, BlingOrder, BlingState } from "../bling/records.js";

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

function seedBlingOrders(): BlingOrder[] {
  return [
    {
      storeId: SEED_STORE_ID,
      number: "2069",
      revision: 1,
      customer: { name: "Padaria Pão Quente Ltda", document: "11222333000181", uf: "SP" },
      volumes: { quantity: 2, grossWeight: 12.5 },
      items: [
        { id: "bi-2069-1", code: "PAR-008", description: "Parafuso sextavado 8 mm", unit: "UN", quantity: 100, invoiced: 0, unitPrice: 0.335, ncm: "73181500" },
        { id: "bi-2069-2", code: "CHV-006", description: "Chave de fenda 6 pol.", unit: "UN", quantity: 10, invoiced: 2, unitPrice: 10, ncm: "82054000" },
        { id: "bi-2069-3", code: "FIT-020", description: "Fita isolante 20 m", unit: "UN", quantity: 5, invoiced: 0, unitPrice: 7.9, ncm: null },
      ],
    },
    {
      storeId: SEED_STORE_ID,
      number: "2070",
      revision: 1,
      customer: { name: "Oficina Rio Ltda", document: "11444777000161", uf: "RJ" },
      volumes: null,
      items: [
        { id: "bi-2070-1", code: "TRN-010", description: "Trena 10 m", unit: "UN", quantity: 4, invoiced: 0, unitPrice: 32.5, ncm: "90178010" },
      ],
    },
  ];
}

function seedBlingInvoices(): BlingInvoice[] {
  const today = shopToday();
  const invoice = (fields: Partial<BlingInvoice> & Pick<BlingInvoice, "id" | "number" | "unit" | "totalCents">): BlingInvoice => ({
    storeId: SEED_STORE_ID,
    issuer: fields.unit === "matriz" ? "Loja Demo Comércio Ltda" : "Loja Demo Filial Campinas",
    series: "1",
    issueDate: today,
    accessKey: accessKeyFor("11222333000181", Number(fields.number), 1, today),
    status: 5,
    customer: { name: "Padaria Pão Quente Ltda", document: "11222333000181", email: "compras@paoquente.test" },
    installments: duplicatasOf(fields.totalCents, 2, today),
    chargedTitleId: null,
    ...fields,
  });
  return [
    invoice({ id: "bnf-1201", number: "1201", unit: "matriz", totalCents: 30_000 }),
    invoice({ id: "bnf-1202-m", number: "1202", unit: "matriz", totalCents: 15_000 }),
    invoice({ id: "bnf-1202-f", number: "1202", unit: "filial", totalCents: 8_000, customer: { name: "Oficina Rio Ltda", document: "11444777000161", email: null } }),
    invoice({ id: "bnf-1203", number: "1203", unit: "matriz", totalCents: 5_000, installments: [] }),
  ];
}
