// The manual entry page's rules: picking a product for a line, resizing a serialized line's
// units, the ordered checks of a confirmation and the request it sends (online or offline).

import { amountProblem, BOUND_TEXTS, dateOnlyToIso, lineTotalCents, MAX_AMOUNT_CENTS, quantityProblem } from "@/shared/format";
import type { Product, ProductAttribute } from "@/shared/records";
import { attributeValuesProblem, knownCost, mapToAttributeValues, type AttributeValueMap } from "@/features/products";
import type { InventoryMovementRequest } from "./records";
import { INVENTORY_TEXTS as T } from "./texts";

export interface ManualEntryLine {
  lineNumber: number;
  productId: string | null;
  productName: string;
  quantity: number;
  cost: number;
  isSerialized: boolean;
  // The product's entry properties (capture point INVENTORY_ENTRY).
  attributes: ProductAttribute[];
  // One value map per unit of a serialized line.
  units: AttributeValueMap[];
}

export function emptyLine(lineNumber: number): ManualEntryLine {
  return { lineNumber, productId: null, productName: "", quantity: 1, cost: 0, isSerialized: false, attributes: [], units: [] };
}

/** Why the product cannot go on this line, or null when it can. */
export function pickRefusal(lines: readonly ManualEntryLine[], lineNumber: number, product: Product): string | null {
  if (lines.some((line) => line.lineNumber !== lineNumber && line.productId === product.id)) return T.productTaken;
  if (product.trackingType === "none") return T.noStock(product.name);
  return null;
}

/** The units resized to the quantity, keeping the values of the units that remain (by position). */
export function resizeUnits(units: readonly AttributeValueMap[], quantity: number): AttributeValueMap[] {
  const count = Number.isInteger(quantity) && quantity > 0 ? quantity : 0;
  return Array.from({ length: count }, (_, index) => units[index] ?? {});
}

export function withProduct(line: ManualEntryLine, product: Product, attributes: ProductAttribute[]): ManualEntryLine {
  const isSerialized = product.trackingType === "serialized";
  return {
    ...line,
    productId: product.id,
    productName: product.name,
    cost: knownCost(product) ?? 0,
    isSerialized,
    attributes: isSerialized ? attributes : [],
    units: isSerialized ? resizeUnits([], line.quantity) : [],
  };
}

export function withQuantity(line: ManualEntryLine, quantity: number): ManualEntryLine {
  return { ...line, quantity, units: line.isSerialized ? resizeUnits(line.units, quantity) : line.units };
}

// In whole centavos, so a sum of many lines does not drift; a line still being typed, or one past
// the largest amount, counts as 0 (the confirmation refuses it).
const lineCents = (line: Pick<ManualEntryLine, "quantity" | "cost">) => lineTotalCents(line.quantity, line.cost) ?? 0;
export const lineTotal = (line: Pick<ManualEntryLine, "quantity" | "cost">) => lineCents(line) / 100;
export const entryTotal = (lines: readonly ManualEntryLine[]) => lines.reduce((sum, line) => sum + lineCents(line), 0) / 100;

// Past the bounds that every form shares: a quantity, a cost, a line's total or the entry's.
function boundsError(lines: readonly ManualEntryLine[]): string | null {
  for (const line of lines) {
    const problem = quantityProblem(line.quantity, { integer: true }) ?? amountProblem(line.cost);
    if (problem) return problem;
    if (lineTotalCents(line.quantity, line.cost) === null) return BOUND_TEXTS.lineTotalTooLarge;
  }
  return entryTotal(lines) * 100 > MAX_AMOUNT_CENTS ? BOUND_TEXTS.totalTooLarge : null;
}

/** The first failing check of a confirmation, in order, or null when the entry may be sent. */
export function entryError(lines: readonly ManualEntryLine[]): string | null {
  if (lines.some((line) => line.productId === null)) return T.missingProduct;
  if (lines.some((line) => !Number.isInteger(line.quantity) || line.quantity < 1)) return T.badQuantity;
  // A cost the field refused is no number, not a negative one: it gets the words every money field shows.
  if (lines.some((line) => typeof line.cost !== "number" || Number.isNaN(line.cost))) return BOUND_TEXTS.amountNotANumber;
  if (lines.some((line) => !Number.isFinite(line.cost) || line.cost < 0)) return T.negativeCost;
  const bounds = boundsError(lines);
  if (bounds) return bounds;
  if (lines.some((line, index) => lines.slice(0, index).some((earlier) => earlier.productId === line.productId))) return T.duplicateProduct;
  for (const line of lines) {
    if (!line.isSerialized) continue;
    for (const [index, unit] of line.units.entries()) {
      const missing = attributeValuesProblem(line.attributes, unit);
      if (missing) return T.unitMissing(line.productName, index + 1, missing);
    }
  }
  return null;
}

export interface EntryDetails {
  date: string;
  reason: string;
  notes: string;
}

/**
 * The request of a checked entry. Online, empty texts are left out; offline they are null and
 * each unit gets an id made here, so it can be sold before the entry reaches the server.
 */
export function entryRequest(details: EntryDetails, lines: readonly ManualEntryLine[], offline: { newId: () => string } | null): InventoryMovementRequest {
  const text = (value: string) => (value.trim() === "" ? (offline ? null : undefined) : value.trim());
  const request: InventoryMovementRequest = {
    date: dateOnlyToIso(details.date),
    type: "entrada",
    items: lines.map((line) => ({
      productId: line.productId!,
      quantity: line.quantity,
      cost: line.cost,
      ...(line.isSerialized
        ? { unitItems: line.units.map((unit) => ({ ...(offline ? { id: offline.newId() } : {}), attributeValues: mapToAttributeValues(line.attributes, unit) })) }
        : {}),
    })),
  };
  const reason = text(details.reason);
  const notes = text(details.notes);
  if (reason !== undefined) request.reason = reason;
  if (notes !== undefined) request.notes = notes;
  return request;
}
