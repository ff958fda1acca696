// The store's stock movements. Every change of a product's stock goes through recordMovement, so
// the movements list and the stock always agree: sales, cancellations, manual entries, NF-e
// entries, purchases and stock counts call it; nothing else writes `product.stock`.

import { randomUUID } from "node:crypto";
import type { Product } from "../records.js";
import { noteTouched } from "../state-writes.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { stockMovements: StockMovementRecord[] };

// The reasons the movements list shows for stock that a sale moved.
export const SALE_REASON = "Venda";
export const SALE_CANCELLED_REASON = "Cancelamento de venda";

// The permission that lets a cashier enter stock by hand.
export const MANUAL_ENTRY_PERMISSION = "manual_adjustment";

export type MovementType = "entrada" | "saida" | "ajuste";

export interface StockMovementRecord {
  id: string;
  storeId: string;
  productId: string;
  date: string;
  type: MovementType;
  /** As listed: positive for entries and exits; an adjustment carries its sign. */
  quantity: number;
  /** Unit cost; null when not known. */
  cost: number | null;
  nfNumber: string | null;
  reason: string | null;
  supplier: string | null;
  notes: string | null;
  /** The operator's name, as the list shows it. */
  operator: string;
  /** The id of what caused it (sale, NF-e import, purchase, count, manual entry), for tracing. */
  sourceId: string | null;
}

export interface MovementInput {
  product: Product;
  type: MovementType;
  /** Entries and exits: the quantity moved (above 0). Adjustments: the signed change. */
  quantity: number;
  operator: string;
  date?: string;
  cost?: number | null;
  nfNumber?: string | null;
  reason?: string | null;
  supplier?: string | null;
  notes?: string | null;
  sourceId?: string | null;
}

// Stock is kept to three decimals (weighed goods); sums of decimals must not drift.
const roundStock = (value: number) => Math.round(value * 1000) / 1000;

export function tracksStock(product: Product): boolean {
  return product.type === "product" && product.trackingType !== "none";
}

function stockChange(type: MovementType, quantity: number): number {
  return type === "saida" ? -quantity : quantity;
}

/**
 * Records one movement and changes the product's stock by it. A product that keeps no stock
 * (a service, tracking "none") has no movements: nothing is recorded and undefined is answered.
 */
export function recordMovement(state: State, input: MovementInput): StockMovementRecord | undefined {
  const { product } = input;
  if (!tracksStock(product)) return undefined;
  product.stock = roundStock(product.stock + stockChange(input.type, input.quantity));
  noteTouched(state, "products", product.id);
  const movement: StockMovementRecord = {
    id: randomUUID(),
    storeId: product.storeId,
    productId: product.id,
    date: input.date ?? new Date().toISOString(),
    type: input.type,
    quantity: input.quantity,
    cost: input.cost ?? null,
    nfNumber: input.nfNumber ?? null,
    reason: input.reason ?? null,
    supplier: input.supplier ?? null,
    notes: input.notes ?? null,
    operator: input.operator,
    sourceId: input.sourceId ?? null,
  };
  state.stockMovements.push(movement);
  return movement;
}

export function storeMovements(state: State, storeId: string): StockMovementRecord[] {
  return state.stockMovements.filter((movement) => movement.storeId === storeId);
}
