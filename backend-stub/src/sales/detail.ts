// A sale as `GET /sales/:id` answers it: each line also carries the product's unit (for a
// reprint), warranty and custom properties (for the warranty term) and the sold unit's property values, read from the catalogue.

import { toSale, type SaleItemRecord, type StubSale } from "./records.js";
import type { Product } from "../records.js";
import type { CatalogueState } from "../catalogue/records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { products: Product[]; catalogue: CatalogueState };

interface PropertyValue {
  attributeId: string;
  value: string;
}

const attributeName = (state: State, attributeId: string) =>
  state.catalogue.attributes.find((attribute) => attribute.id === attributeId)?.name ?? "";

function propertyValues(raw: unknown): PropertyValue[] {
  if (!Array.isArray(raw)) return [];
  return raw.map((entry: { attributeId?: unknown; value?: unknown }) => ({ attributeId: String(entry.attributeId), value: String(entry.value ?? "") }));
}

function productOfLine(state: State, item: SaleItemRecord) {
  const product = state.products.find((candidate) => candidate.id === item.productId);
  if (!product) return null;
  const details = product.details ?? {};
  return {
    // The unit the counter's receipt printed, so a reprint says "1 PC" as the first print did.
    unit: product.unit,
    warrantyAvailable: details.warrantyAvailable === true,
    warrantyMonths: typeof details.warrantyMonths === "number" ? details.warrantyMonths : null,
    customProperties: propertyValues(details.customProperties).map((value) => ({ ...value, name: attributeName(state, value.attributeId) })),
  };
}

function unitOfLine(state: State, item: SaleItemRecord) {
  const unit = item.itemId === null ? undefined : state.catalogue.items.find((candidate) => candidate.id === item.itemId);
  if (!unit) return null;
  return {
    attributeValues: unit.attributeValues.map((value) => ({ ...value, attribute: { id: value.attributeId, name: attributeName(state, value.attributeId) } })),
  };
}

export function toSaleDetail(state: State, sale: StubSale) {
  const record = toSale(sale);
  return {
    ...record,
    items: record.items.map((item) => ({ ...item, productItem: unitOfLine(state, item), product: productOfLine(state, item) })),
  };
}
