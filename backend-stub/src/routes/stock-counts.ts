// Stock counts: open one for every product or one category, read codes into it, preview the
// balance, apply it or cancel it. Opening, applying and cancelling need manual_adjustment; reading
// and previewing are open to every user of the store.

import type { RequestContext, RouteDefinition } from "../context.js";
import { checkQuantity } from "../bounds.js";
import { HttpError } from "../errors.js";
import { requirePermission } from "../guards.js";
import { idempotent } from "../idempotency.js";
import { paginate } from "../paging.js";
import { json, noContent } from "../reply.js";
import type { StubStockCount, StubStockCountRead } from "../stock-counts/records.js";
import { applyCount, readApplyRequest } from "../stock-counts/apply.js";
import { computePreview } from "../stock-counts/preview.js";
import { resolveCode, unitLabel } from "../stock-counts/scope.js";
import { bodyOf, newId } from "../fields.js";
import { toMovementAnswer } from "./inventory.js";

const COUNT_NOT_FOUND_MESSAGE = "Conferência não encontrada.";
const COUNT_NOT_OPEN_MESSAGE = "Esta conferência não está aberta.";
const CATEGORY_NOT_FOUND_MESSAGE = "Categoria não encontrada.";
const NO_READS_MESSAGE = "Nenhuma leitura para desfazer.";
const MIN_QUANTITY = 0.001;

const mayAdjust = requirePermission("manual_adjustment");

function findCount(ctx: RequestContext): StubStockCount {
  const count = ctx.state.stockCounts.find((candidate) => candidate.id === ctx.params.id && candidate.storeId === ctx.store?.id);
  if (!count) throw new HttpError(404, COUNT_NOT_FOUND_MESSAGE);
  return count;
}

function openCount(ctx: RequestContext): StubStockCount {
  const count = findCount(ctx);
  if (count.status !== "open") throw new HttpError(409, COUNT_NOT_OPEN_MESSAGE);
  return count;
}

const toReadAnswer = ({ productId: _productId, itemId: _itemId, ...read }: StubStockCountRead) => read;

function toCountAnswer(count: StubStockCount) {
  const readTotal = Math.round(count.reads.reduce((sum, read) => sum + read.quantity, 0) * 1000) / 1000;
  return {
    id: count.id,
    status: count.status,
    categoryName: count.categoryName,
    createdAt: count.createdAt,
    openedByName: count.openedByName,
    appliedAt: count.appliedAt,
    readTotal,
    readCount: count.reads.length,
    reads: [...count.reads].reverse().map(toReadAnswer),
  };
}

function createCount(ctx: RequestContext) {
  const raw = bodyOf(ctx).categoryId;
  let category: { id: string; name: string } | null = null;
  if (raw !== undefined && raw !== null) {
    category = ctx.state.catalogue.categories.find((candidate) => candidate.id === raw && candidate.storeId === ctx.store?.id) ?? null;
    if (!category) throw new HttpError(404, CATEGORY_NOT_FOUND_MESSAGE);
  }
  const count: StubStockCount = {
    id: newId("count"),
    storeId: ctx.store!.id,
    status: "open",
    categoryId: category?.id ?? null,
    categoryName: category?.name ?? null,
    createdAt: new Date().toISOString(),
    openedByName: ctx.user!.name,
    appliedAt: null,
    reads: [],
    appliedMovementIds: null,
  };
  ctx.state.stockCounts.push(count);
  return json(toCountAnswer(count), 201);
}

function listCounts(ctx: RequestContext) {
  const counts = ctx.state.stockCounts.filter((count) => count.storeId === ctx.store?.id).reverse();
  const page = paginate(counts, ctx.query);
  return json({ data: page.data.map(toCountAnswer), total: page.total });
}

function addRead(ctx: RequestContext) {
  const count = openCount(ctx);
  const body = bodyOf(ctx);
  const code = typeof body.code === "string" ? body.code.trim() : "";
  if (code === "") throw new HttpError(422, "Informe o código lido.");
  if (typeof body.quantity !== "number" || !Number.isFinite(body.quantity) || body.quantity < MIN_QUANTITY) {
    throw new HttpError(422, "Quantidade precisa ser de pelo menos 0,001.");
  }
  checkQuantity(body.quantity, "Quantidade");
  const { product, item } = resolveCode(ctx.state, count, code);
  const read: StubStockCountRead = {
    id: newId("read"),
    code,
    productId: product.id,
    itemId: item?.id ?? null,
    unitLabel: item ? unitLabel(item) : null,
    productName: product.name,
    // A unit is one unit, whatever quantity came with its code.
    quantity: item ? 1 : body.quantity,
    userName: ctx.user!.name,
    createdAt: new Date().toISOString(),
  };
  count.reads.push(read);
  return json(toReadAnswer(read), 201);
}

function undoLastRead(ctx: RequestContext) {
  const count = openCount(ctx);
  if (count.reads.length === 0) throw new HttpError(409, NO_READS_MESSAGE);
  count.reads.pop();
  return noContent();
}

export const stockCountRoutes: RouteDefinition[] = [
  { method: "GET", path: "/stock-counts", handler: listCounts },
  { method: "POST", path: "/stock-counts", guards: [mayAdjust], handler: createCount },
  { method: "GET", path: "/stock-counts/:id", handler: (ctx) => json(toCountAnswer(findCount(ctx))) },
  // A read resent after its answer was lost carries the same key and is counted once.
  { method: "POST", path: "/stock-counts/:id/reads", handler: idempotent(addRead) },
  { method: "DELETE", path: "/stock-counts/:id/reads/last", handler: undoLastRead },
  { method: "GET", path: "/stock-counts/:id/preview", handler: (ctx) => json(computePreview(ctx.state, openCount(ctx))) },
  {
    method: "POST",
    path: "/stock-counts/:id/apply",
    guards: [mayAdjust],
    handler: (ctx) => {
      const result = applyCount(ctx.state, findCount(ctx), ctx.user!, readApplyRequest(bodyOf(ctx)), new Date());
      return json({ movements: result.movements.map((movement) => toMovementAnswer(ctx, movement)), alreadyApplied: result.alreadyApplied });
    },
  },
  {
    method: "POST",
    path: "/stock-counts/:id/cancel",
    guards: [mayAdjust],
    handler: (ctx) => {
      openCount(ctx).status = "cancelled";
      return noContent();
    },
  },
];
