// A stock figure typed on the product form reaches the stock as a movement, like every other
// change of stock: an entry for the initial stock, an adjustment for a corrected figure.

import type { RequestContext } from "../context.js";
import { recordMovement, tracksStock } from "../inventory/movements.js";
import { newId } from "../routes/fields.js";
import type { Product } from "../state.js";

export const INITIAL_STOCK_REASON = "Estoque inicial";
export const FORM_ADJUSTMENT_REASON = "Ajuste no cadastro do produto";

export function moveToTypedStock(ctx: RequestContext, product: Product, typed: number | undefined, creating: boolean): void {
  if (typed === undefined || !tracksStock(product)) return;
  const change = Math.round((typed - product.stock) * 1000) / 1000;
  if (change === 0) return;
  const operator = ctx.user?.name ?? "";
  if (creating && product.stock === 0) {
    recordMovement(ctx.state, { product, type: "entrada", quantity: change, cost: product.cost, reason: INITIAL_STOCK_REASON, operator, sourceId: product.id });
    addUnitsForInitialStock(ctx, product);
    return;
  }
  recordMovement(ctx.state, { product, type: "ajuste", quantity: change, reason: FORM_ADJUSTMENT_REASON, operator, sourceId: product.id });
}

// A product created by unit starts with one unit record per unit of its initial stock.
function addUnitsForInitialStock(ctx: RequestContext, product: Product): void {
  if (product.trackingType !== "serialized") return;
  const createdAt = new Date().toISOString();
  for (let n = 0; n < product.stock; n += 1) {
    ctx.state.catalogue.items.push({ id: newId("item"), storeId: product.storeId, productId: product.id, status: "available", cost: product.cost, createdAt, attributeValues: [] });
  }
}
