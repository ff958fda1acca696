import type { ServiceOrder, ServiceOrderItem } from "./records";

export function orderLine(fields: Partial<ServiceOrderItem> = {}): ServiceOrderItem {
  return { id: "l1", productId: "p1", description: "Troca de tela", kind: "service", quantity: 1, unitPrice: 100, consumedAt: null, source: "quote", position: 1, ...fields };
}

export function serviceOrder(fields: Partial<ServiceOrder> = {}): ServiceOrder {
  return {
    id: "os-1",
    number: 7,
    status: "aberta",
    quoteId: "q-1",
    quoteNumber: 12,
    customer: { name: "João da Silva", phone: "11987654321" },
    asset: { identifier: "SN123", description: "notebook" },
    extraFields: [],
    openedAt: "2026-12-10T13:00:00.000Z",
    deliveredAt: null,
    saleId: null,
    notes: null,
    estimatedLaborTotal: 100,
    estimatedPartsTotal: 50,
    estimatedTotal: 140,
    laborTotal: 100,
    partsTotal: 0,
    total: 90,
    items: [orderLine(), orderLine({ id: "l2", productId: "p2", description: "Tela 14", kind: "part", unitPrice: 50, position: 2 })],
    ...fields,
  };
}
