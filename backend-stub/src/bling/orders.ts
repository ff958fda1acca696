// The store's Bling account as the stand-in plays it: the sales orders that invoices are made from.
// Prices are the order's net unit prices, which Bling keeps with up to 10 decimals.

import { SEED_STORE_ID } from "../seeds.js";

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

export function seedBlingOrders(): BlingOrder[] {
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

export function findBlingOrder(orders: readonly BlingOrder[], storeId: string, number: string): BlingOrder | undefined {
  return orders.find((order) => order.storeId === storeId && order.number === number);
}

export const ORDER_NUMBER_PATTERN = /^\d{1,20}$/;
export const orderNotFoundMessage = (number: string) => `Pedido ${number} não encontrado no Bling.`;
