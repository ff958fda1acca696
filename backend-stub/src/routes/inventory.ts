// The inventory's movements: the history list and the manual entry. The NF-e XML entry is in
// inventory-nfe.ts; every stock change goes through inventory/movements.ts.

import type { RequestContext, RouteDefinition } from "../context.js";
import { oneOfParam } from "../query-params.js";
import { requirePermission } from "../guards.js";
import { idempotent } from "../idempotency.js";
import { bookManualEntry, readManualEntry } from "../inventory/manual-entry.js";
import { MANUAL_ENTRY_PERMISSION, storeMovements, type MovementType, type StockMovementRecord } from "../inventory/movements.js";
import { paginate } from "../paging.js";
import { json } from "../reply.js";

const MOVEMENT_TYPES: readonly MovementType[] = ["entrada", "saida", "ajuste"];

const typeParam = (query: URLSearchParams): MovementType | null => oneOfParam(query, "type", MOVEMENT_TYPES);

export function toMovementAnswer(ctx: RequestContext, movement: StockMovementRecord) {
  const product = ctx.state.products.find((candidate) => candidate.id === movement.productId);
  return {
    id: movement.id,
    date: movement.date,
    type: movement.type,
    productId: movement.productId,
    productName: product?.name ?? "",
    productSku: product?.sku ?? "",
    quantity: movement.quantity,
    cost: movement.cost ?? 0,
    nfNumber: movement.nfNumber,
    reason: movement.reason,
    supplier: movement.supplier,
    operator: movement.operator,
  };
}

function listMovements(ctx: RequestContext) {
  const type = typeParam(ctx.query);
  const productId = ctx.query.get("productId") || null;
  const search = (ctx.query.get("search") ?? "").trim().toLocaleLowerCase("pt-BR");
  const rows = storeMovements(ctx.state, ctx.store?.id ?? "")
    .map((movement) => toMovementAnswer(ctx, movement))
    .filter(
      (row) =>
        (type === null || row.type === type) &&
        (productId === null || row.productId === productId) &&
        (search === "" || row.productName.toLocaleLowerCase("pt-BR").includes(search) || row.productSku.toLocaleLowerCase("pt-BR").includes(search)),
    )
    // Newest first; movements of one booking keep their order.
    .map((row, index) => ({ row, index }))
    .sort((a, b) => Date.parse(b.row.date) - Date.parse(a.row.date) || b.index - a.index)
    .map(({ row }) => row);
  return json(paginate(rows, ctx.query));
}

export const inventoryRoutes: RouteDefinition[] = [
  { method: "GET", path: "/inventory/movements", handler: listMovements },
  {
    method: "POST",
    path: "/inventory/movements",
    guards: [requirePermission(MANUAL_ENTRY_PERMISSION)],
    handler: idempotent((ctx) => {
      const entry = readManualEntry(ctx.state, ctx.store?.id ?? "", ctx.body);
      return json(bookManualEntry(ctx.state, entry, ctx.user?.name ?? ""), 201);
    }),
  },
];
