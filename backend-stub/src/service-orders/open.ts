// Opening a service order from an approved quote. The quotes resource calls openServiceOrder when
// it converts a quote; it owns the quote's own checks and its move to "converted".

import { randomUUID } from "node:crypto";
import { lineCents, QUOTE_LINE_SOURCE, type ItemKind, type StubServiceOrder } from "./records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { serviceOrders: StubServiceOrder[] };

/** What an order inherits from its quote. */
export interface ServiceOrderSource {
  quoteId: string;
  quoteNumber: number | null;
  customerId: string | null;
  customer: StubServiceOrder["customer"];
  asset: StubServiceOrder["asset"];
  extraFields: StubServiceOrder["extraFields"];
  notes: string | null;
  discount: number;
  items: { productId: string | null; description: string; kind: ItemKind; quantity: number; unitPrice: number; position: number }[];
}

function nextServiceOrderNumber(state: State, storeId: string): number {
  return state.serviceOrders.filter((order) => order.storeId === storeId).reduce((max, order) => Math.max(max, order.number), 0) + 1;
}

export function openServiceOrder(state: State, storeId: string, source: ServiceOrderSource, now = Date.now()): StubServiceOrder {
  const id = randomUUID();
  const lines = [...source.items].sort((a, b) => a.position - b.position);
  const sumOf = (kind: ItemKind) => lines.filter((line) => line.kind === kind).reduce((sum, line) => sum + lineCents(line), 0);
  const labor = sumOf("service");
  const parts = sumOf("part");
  const order: StubServiceOrder = {
    id,
    storeId,
    number: nextServiceOrderNumber(state, storeId),
    status: "aberta",
    quoteId: source.quoteId,
    quoteNumber: source.quoteNumber,
    customerId: source.customerId,
    customer: source.customer,
    asset: source.asset,
    extraFields: source.extraFields.map((field) => ({ ...field })),
    openedAt: new Date(now).toISOString(),
    deliveredAt: null,
    saleId: null,
    notes: source.notes,
    discount: source.discount,
    estimatedLaborTotal: labor / 100,
    estimatedPartsTotal: parts / 100,
    estimatedTotal: Math.max(0, labor + parts - Math.round(source.discount * 100)) / 100,
    items: lines.map((line, index) => ({
      id: `${id}-${index + 1}`,
      productId: line.productId,
      description: line.description,
      kind: line.kind,
      quantity: line.quantity,
      unitPrice: line.unitPrice,
      consumedAt: null,
      source: QUOTE_LINE_SOURCE,
      position: index + 1,
      unitCost: null,
    })),
  };
  state.serviceOrders.push(order);
  return order;
}
