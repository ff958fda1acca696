// A service order as the stand-in keeps it, and the record it answers. The realised figures are
// computed from the lines on every answer, so they can never drift from them.

import type { CustomerAddress } from "../records.js";

export type ServiceOrderStatus = "aberta" | "em_execucao" | "pronta" | "entregue" | "cancelada";
export type ItemKind = "service" | "part";

export const SERVICE_ORDER_STATUSES: readonly ServiceOrderStatus[] = ["aberta", "em_execucao", "pronta", "entregue", "cancelada"];

/** Lines inherited from the quote carry this source; lines added to the order carry "added". */
export const QUOTE_LINE_SOURCE = "quote";
export const ADDED_LINE_SOURCE = "added";

export interface StubServiceOrderLine {
  id: string;
  productId: string | null;
  description: string;
  kind: ItemKind;
  quantity: number;
  unitPrice: number;
  consumedAt: string | null;
  source: string;
  position: number;
  /** Unit cost of a consumed part as it left the stock; null when unknown. Never answered. */
  unitCost: number | null;
  /** The units a consumed part of a product counted by unit took, freed when the order is cancelled. Never answered. */
  takenUnitIds?: string[];
}

export interface StubServiceOrder {
  id: string;
  storeId: string;
  number: number;
  status: ServiceOrderStatus;
  quoteId: string;
  quoteNumber: number | null;
  /** The quote's customer record, for the sale that billing records. Never answered. */
  customerId: string | null;
  customer: { name: string; phone: string | null; address?: CustomerAddress | null } | null;
  asset: { identifier: string | null; description: string } | null;
  extraFields: { key: string; label: string; value: string }[];
  openedAt: string;
  deliveredAt: string | null;
  saleId: string | null;
  notes: string | null;
  /** The quote's discount on the whole, kept on the realised total too. */
  discount: number;
  estimatedLaborTotal: number;
  estimatedPartsTotal: number;
  estimatedTotal: number;
  items: StubServiceOrderLine[];
}

const cents = (amount: number) => Math.round(amount * 100);
export const lineCents = (line: Pick<StubServiceOrderLine, "quantity" | "unitPrice">) => cents(line.quantity * line.unitPrice);

export const isRealizedLine = (line: Pick<StubServiceOrderLine, "kind" | "consumedAt">) => line.kind === "service" || line.consumedAt !== null;

export function realisedTotals(order: StubServiceOrder): { laborTotal: number; partsTotal: number; total: number } {
  let labor = 0;
  let parts = 0;
  for (const line of order.items) {
    if (line.kind === "service") labor += lineCents(line);
    else if (line.consumedAt !== null) parts += lineCents(line);
  }
  return { laborTotal: labor / 100, partsTotal: parts / 100, total: Math.max(0, labor + parts - cents(order.discount)) / 100 };
}

export function toServiceOrder(order: StubServiceOrder) {
  const { storeId: _storeId, customerId: _customerId, discount: _discount, items, ...record } = order;
  return structuredClone({
    ...record,
    ...realisedTotals(order),
    items: [...items].sort((a, b) => a.position - b.position).map(({ unitCost: _unitCost, takenUnitIds: _takenUnitIds, ...line }) => line),
  });
}
