// Reading and booking a manual stock entry (POST /inventory/movements). Every check runs before
// the first write, so a refused entry changes nothing.

import { randomUUID } from "node:crypto";
import { boundedLineCents, checkDocumentCents } from "../bounds.js";
import { isRealDay, isRealMoment } from "../dates.js";
import { HttpError } from "../errors.js";
import type { StubProductAttribute, CatalogueState } from "../catalogue/records.js";
import type { Product } from "../records.js";
import { recordMovement, tracksStock, type StockMovementRecord } from "./movements.js";
import { addUnits } from "./units.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { products: Product[]; catalogue: CatalogueState; stockMovements: StockMovementRecord[] };

type Body = Record<string, unknown>;

interface ManualEntryLine {
  product: Product;
  quantity: number;
  cost: number;
  units: { attributeId: string; value: string }[][];
}

export interface ManualEntry {
  date: string;
  reason: string | null;
  notes: string | null;
  lines: ManualEntryLine[];
}

const invalid = (message: string) => new HttpError(422, message);
const isRecord = (value: unknown): value is Body => typeof value === "object" && value !== null && !Array.isArray(value);

function optionalText(body: Body, name: string): string | null {
  const value = body[name];
  if (value === undefined || value === null) return null;
  if (typeof value !== "string") throw invalid(`${name} precisa ser um texto.`);
  return value.trim() === "" ? null : value.trim();
}

/** The entry properties (capture point INVENTORY_ENTRY) that apply to a product of this category. */
function entryAttributes(state: State, product: Product): StubProductAttribute[] {
  return state.catalogue.attributes.filter(
    (attribute) =>
      attribute.storeId === product.storeId &&
      attribute.capturePoint === "INVENTORY_ENTRY" &&
      (attribute.scope === "global" || attribute.categoryName === product.category),
  );
}

function readUnits(state: State, product: Product, raw: unknown, quantity: number, n: number): ManualEntryLine["units"] {
  if (product.trackingType !== "serialized") {
    if (raw !== undefined && raw !== null && !(Array.isArray(raw) && raw.length === 0)) throw invalid(`Item ${n}: ${product.name} não é serializado.`);
    return [];
  }
  const units = Array.isArray(raw) ? raw : [];
  if (units.length !== quantity) throw invalid(`Item ${n}: informe uma unidade para cada peça de ${product.name}.`);
  const attributes = entryAttributes(state, product);
  return units.map((unit, index) => {
    const values = isRecord(unit) && Array.isArray(unit.attributeValues) ? unit.attributeValues : [];
    const read = values.map((value) => {
      if (!isRecord(value) || typeof value.attributeId !== "string" || typeof value.value !== "string") throw invalid(`Item ${n}: valor de atributo inválido.`);
      return { attributeId: value.attributeId, value: value.value };
    });
    const missing = attributes.filter((attribute) => attribute.required && !read.some((value) => value.attributeId === attribute.id && value.value.trim() !== ""));
    if (missing.length > 0) throw invalid(`${product.name} — unidade ${index + 1}: Campos obrigatórios: ${missing.map((attribute) => attribute.name).join(", ")}`);
    return read;
  });
}

export function readManualEntry(state: State, storeId: string, body: unknown): ManualEntry {
  if (!isRecord(body)) throw new HttpError(400, "Envie a entrada em JSON.");
  if (!isRealMoment(body.date) && !isRealDay(body.date)) throw invalid("Informe a data da entrada.");
  if (body.type !== "entrada") throw invalid("A entrada manual é do tipo entrada.");
  if (!Array.isArray(body.items) || body.items.length === 0) throw invalid("Informe ao menos um item.");
  const seen = new Set<string>();
  let entryCents = 0;
  const lines = body.items.map((raw, index): ManualEntryLine => {
    const n = index + 1;
    const item = isRecord(raw) ? raw : {};
    const product = state.products.find((candidate) => candidate.id === item.productId && candidate.storeId === storeId);
    if (!product) throw invalid(`Item ${n}: produto não encontrado.`);
    if (!tracksStock(product)) throw invalid(`"${product.name}" não controla estoque.`);
    if (seen.has(product.id)) throw invalid("Produto duplicado na lista.");
    seen.add(product.id);
    const quantity = item.quantity;
    if (typeof quantity !== "number" || !Number.isInteger(quantity) || quantity < 1) throw invalid("Quantidade deve ser inteiro maior ou igual a 1.");
    const cost = item.cost;
    if (typeof cost !== "number" || !Number.isFinite(cost) || cost < 0) throw invalid("Custo não pode ser negativo.");
    entryCents += boundedLineCents(quantity, cost, `Item ${n}`, { anyDecimals: true });
    return { product, quantity, cost, units: readUnits(state, product, item.unitItems, quantity, n) };
  });
  checkDocumentCents(entryCents, "Total da entrada");
  return { date: body.date, reason: optionalText(body, "reason"), notes: optionalText(body, "notes"), lines };
}

export function bookManualEntry(state: State, entry: ManualEntry, operator: string) {
  const id = randomUUID();
  const createdAt = new Date().toISOString();
  const items = entry.lines.map(({ product, quantity, cost, units }) => {
    recordMovement(state, { product, type: "entrada", quantity, cost, reason: entry.reason, notes: entry.notes, operator, date: entry.date, sourceId: id });
    const unitIds = addUnits(state, product, units, cost, createdAt);
    return { productId: product.id, quantity, cost, unitItemIds: unitIds };
  });
  return { id, date: entry.date, type: "entrada" as const, reason: entry.reason, notes: entry.notes, operator, items };
}
