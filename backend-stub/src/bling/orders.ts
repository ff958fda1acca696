// The store's Bling account as the stand-in plays it: the sales orders that invoices are made from.
// Prices are the order's net unit prices, which Bling keeps with up to 10 decimals.

import type { BlingOrder } from "./records.js";

export function findBlingOrder(orders: readonly BlingOrder[], storeId: string, number: string): BlingOrder | undefined {
  return orders.find((order) => order.storeId === storeId && order.number === number);
}

export const ORDER_NUMBER_PATTERN = /^\d{1,20}$/;
export const orderNotFoundMessage = (number: string) => `Pedido ${number} não encontrado no Bling.`;
