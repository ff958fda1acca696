// The lines update and the two kinds of consumption. Consumed lines never change here.

import { randomUUID } from "node:crypto";
import { boundedLineCents, checkAmount, checkDocumentCents, checkQuantity } from "../bounds.js";
import { HttpError } from "../errors.js";
import type { Product } from "../records.js";
import { ADDED_LINE_SOURCE, type ItemKind, type StubServiceOrder, type StubServiceOrderLine } from "./records.js";
import { movePartStock, refuseMissingPartUnits } from "./stock.js";
import type { RequestOf } from "../request.js";
import type { CatalogueState } from "../catalogue/records.js";
import type { StockMovementRecord } from "../inventory/movements.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { products: Product[]; catalogue: CatalogueState; stockMovements: StockMovementRecord[] };

const MIN_QUANTITY = 0.001;
const invalid = (message: string) => new HttpError(422, message);
type Raw = Record<string, unknown>;

const operatorOf = (ctx: RequestOf<State>) => ctx.user?.name ?? "";
const isRecord = (value: unknown): value is Raw => typeof value === "object" && value !== null && !Array.isArray(value);

function quantityOf(raw: Raw, where: string): number {
  const quantity = raw.quantity;
  if (typeof quantity !== "number" || !Number.isFinite(quantity) || quantity < MIN_QUANTITY) {
    throw invalid(`${where}: a quantidade precisa ser de pelo menos 0,001.`);
  }
  return checkQuantity(quantity, `${where}, quantidade`);
}

function moneyOf(raw: Raw, field: string, where: string): number {
  const amount = raw[field];
  if (typeof amount !== "number" || !Number.isFinite(amount) || amount < 0) throw invalid(`${where}: valor inválido.`);
  return checkAmount(amount, `${where}, valor`);
}

// Each line's total and the order's total stay within the bound of amounts.
function checkOrderTotals(lines: readonly Pick<StubServiceOrderLine, "quantity" | "unitPrice">[]): void {
  const totalCents = lines.reduce((sum, line, index) => sum + boundedLineCents(line.quantity, line.unitPrice, `Item ${index + 1}`), 0);
  checkDocumentCents(totalCents, "Total da OS");
}

function catalogueProduct(ctx: RequestOf<State>, productId: unknown, where: string): Product {
  const product = ctx.state.products.find((p) => p.id === productId && p.storeId === ctx.store?.id);
  if (!product) throw invalid(`${where}: produto não encontrado.`);
  return product;
}

export function replaceLines(ctx: RequestOf<State>, order: StubServiceOrder): void {
  const body = ctx.body;
  if (!isRecord(body) || !Array.isArray(body.items)) throw new HttpError(400, "Envie os itens da OS em items.");
  const open = new Map(order.items.filter((line) => line.consumedAt === null).map((line) => [line.id, line]));
  const seen = new Set<string>();
  const kept: StubServiceOrderLine[] = body.items.map((raw: unknown, index: number) => {
    const where = `Item ${index + 1}`;
    if (!isRecord(raw)) throw invalid(`${where}: inválido.`);
    const description = typeof raw.description === "string" ? raw.description.trim() : "";
    if (description === "") throw invalid(`${where}: informe a descrição.`);
    if (raw.kind !== "service" && raw.kind !== "part") throw invalid(`${where}: o tipo precisa ser service ou part.`);
    const productId = raw.productId === undefined || raw.productId === null ? null : catalogueProduct(ctx, raw.productId, where).id;
    const fields = { productId, description, kind: raw.kind as ItemKind, quantity: quantityOf(raw, where), unitPrice: moneyOf(raw, "unitPrice", where) };
    if (raw.id === undefined) {
      return { ...fields, id: randomUUID(), consumedAt: null, source: ADDED_LINE_SOURCE, position: 0, unitCost: null };
    }
    const existing = typeof raw.id === "string" ? open.get(raw.id) : undefined;
    if (!existing || seen.has(existing.id)) throw invalid(`${where}: linha não encontrada entre as não consumidas da OS.`);
    seen.add(existing.id);
    return { ...existing, ...fields };
  });
  const consumed = order.items.filter((line) => line.consumedAt !== null).sort((a, b) => a.position - b.position);
  checkOrderTotals([...consumed, ...kept]);
  order.items = [...consumed, ...kept].map((line, index) => ({ ...line, position: index + 1 }));
}

export function consume(ctx: RequestOf<State>, order: StubServiceOrder, now: number): void {
  const body = ctx.body;
  if (!isRecord(body)) throw new HttpError(400, "Envie o consumo em JSON.");
  const quantity = quantityOf(body, "Consumo");
  const consumedAt = new Date(now).toISOString();
  const storeId = order.storeId;
  if (typeof body.itemId === "string") {
    const line = order.items.find((candidate) => candidate.id === body.itemId);
    if (!line) throw new HttpError(404, "Linha não encontrada na OS.");
    if (line.kind !== "part") throw invalid("Só peças são consumidas do estoque.");
    if (line.consumedAt !== null) throw new HttpError(409, "Esta peça já foi consumida.");
    const typedCost = body.unitCost === null || body.unitCost === undefined ? null : moneyOf(body, "unitCost", "Custo");
    const catalogueCost = ctx.state.products.find((p) => p.id === line.productId && p.storeId === storeId)?.cost ?? null;
    refuseMissingPartUnits(ctx.state, storeId, line.productId, quantity);
    Object.assign(line, { quantity, consumedAt, unitCost: typedCost ?? catalogueCost });
    line.takenUnitIds = movePartStock(ctx.state, { storeId, productId: line.productId, quantity, direction: -1, unitCost: line.unitCost, operator: operatorOf(ctx), orderId: order.id });
    return;
  }
  if (body.productId === undefined) throw invalid("Informe a linha (itemId) ou o produto (productId) a consumir.");
  const product = catalogueProduct(ctx, body.productId, "Consumo");
  if (!product.active) throw invalid(`Consumo: o produto ${product.name} está inativo.`);
  if (product.type !== "product") throw invalid("Consumo: só produtos saem do estoque; lance serviços como linha.");
  const unitPrice = moneyOf(body, "unitPrice", "Consumo");
  refuseMissingPartUnits(ctx.state, storeId, product.id, quantity);
  checkOrderTotals([...order.items, { quantity, unitPrice }]);
  const line: StubServiceOrderLine = {
    id: randomUUID(),
    productId: product.id,
    description: product.name,
    kind: "part",
    quantity,
    unitPrice,
    consumedAt,
    source: ADDED_LINE_SOURCE,
    position: order.items.reduce((max, line) => Math.max(max, line.position), 0) + 1,
    unitCost: product.cost,
  };
  order.items.push(line);
  line.takenUnitIds = movePartStock(ctx.state, { storeId, productId: product.id, quantity, direction: -1, unitCost: product.cost, operator: operatorOf(ctx), orderId: order.id });
}

/** A cancelled order gives its consumed parts back to the stock. */
export function returnConsumedParts(ctx: RequestOf<State>, order: StubServiceOrder): void {
  for (const line of order.items) {
    if (line.kind !== "part" || line.consumedAt === null) continue;
    movePartStock(ctx.state, { storeId: order.storeId, productId: line.productId, quantity: line.quantity, direction: 1, unitCost: line.unitCost, operator: operatorOf(ctx), orderId: order.id }, line.takenUnitIds);
  }
}
