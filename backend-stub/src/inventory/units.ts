// A serialized product's stock is the number of its available units, on every road that moves it:
// stock that enters brings its units, stock that a cancelled sale gives back frees the units that
// sale had taken. Roads that cannot name the units (a figure typed on the form) are refused.

import { randomUUID } from "node:crypto";
import { HttpError } from "../errors.js";
import type { StubProductItem, CatalogueState } from "../catalogue/records.js";
import type { Product } from "../records.js";
import { noteTouched } from "../state-writes.js";
import { recordMovement, type MovementInput, type StockMovementRecord } from "./movements.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { catalogue: CatalogueState; stockMovements: StockMovementRecord[] };

export const SERIALIZED_STOCK_BY_ENTRY_MESSAGE =
  "O estoque de um produto por unidade muda pelas entradas, vendas e conferências, unidade por unidade.";

type AttributeValues = StubProductItem["attributeValues"];

export function isSerialized(product: Product): boolean {
  return product.type === "product" && product.trackingType === "serialized";
}

/** Refuses a quantity of a serialized product that is not a whole number of units. */
export function refuseFractionalUnits(product: Product, quantity: number, prefix: string): void {
  if (isSerialized(product) && !Number.isInteger(quantity)) {
    throw new HttpError(422, `${prefix}${product.name} é controlado por unidade e a quantidade não é inteira.`);
  }
}

/** Adds one available unit per entry of `units` (each with its property values); answers their ids. */
export function addUnits(state: State, product: Product, units: AttributeValues[], cost: number | null, createdAt = new Date().toISOString()): string[] {
  return units.map((attributeValues) => {
    const id = randomUUID();
    state.catalogue.items.push({ id, storeId: product.storeId, productId: product.id, status: "available", cost, createdAt, attributeValues });
    noteTouched(state, "productItems", id);
    return id;
  });
}

/** Units without property values yet, one per unit of a whole quantity. */
export const blankUnits = (quantity: number): AttributeValues[] => Array.from({ length: quantity }, () => []);

/**
 * An entry of stock: the movement, and for a serialized product one blank unit per unit entered
 * (its IMEI or serial is filled in later on the product's units).
 */
export function enterStock(state: State, input: Omit<MovementInput, "type">): StockMovementRecord | undefined {
  const movement = recordMovement(state, { ...input, type: "entrada" });
  if (movement && isSerialized(input.product)) addUnits(state, input.product, blankUnits(input.quantity), input.cost ?? null, movement.date);
  return movement;
}

export function availableUnits(state: State, product: Product): StubProductItem[] {
  return state.catalogue.items.filter((item) => item.productId === product.id && item.storeId === product.storeId && item.status === "available");
}

/**
 * Units a sale takes without naming them (a quote turned into a sale): the oldest available first,
 * marked sold. Answers their ids, so the sale's cancellation frees exactly these.
 */
export function takeUnits(state: State, product: Product, quantity: number): string[] {
  const units = availableUnits(state, product)
    .sort((a, b) => a.createdAt.localeCompare(b.createdAt))
    .slice(0, quantity);
  for (const unit of units) {
    unit.status = "sold";
    noteTouched(state, "productItems", unit.id);
  }
  return units.map((unit) => unit.id);
}

/** Units a sale had taken, available again once it is cancelled. */
export function releaseUnits(state: State, storeId: string, itemIds: readonly (string | null)[]): void {
  for (const itemId of itemIds) {
    const unit = itemId === null ? undefined : state.catalogue.items.find((item) => item.id === itemId && item.storeId === storeId);
    if (unit?.status !== "sold") continue;
    unit.status = "available";
    noteTouched(state, "productItems", unit.id);
  }
}
