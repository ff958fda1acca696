// A stock figure typed on the product form reaches the stock as a movement, like every other
// change of stock: an entry for the initial stock, an adjustment for a corrected figure.

import { HttpError } from "../errors.js";
import { hasPermission } from "../guards.js";
import { MANUAL_ENTRY_PERMISSION, recordMovement, tracksStock, type StockMovementRecord } from "../inventory/movements.js";
import { enterStock, isSerialized, SERIALIZED_STOCK_BY_ENTRY_MESSAGE } from "../inventory/units.js";
import type { Product } from "../records.js";
import type { RequestOf } from "../request.js";
import type { CatalogueState } from "./records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { catalogue: CatalogueState; stockMovements: StockMovementRecord[] };

const INITIAL_STOCK_REASON = "Estoque inicial";
const FORM_ADJUSTMENT_REASON = "Ajuste no cadastro do produto";
const STOCK_ADJUSTMENT_REFUSED_MESSAGE = "Seu usuário não tem permissão para ajustar o estoque.";

const changeOf = (product: Product, typed: number) => Math.round((typed - product.stock) * 1000) / 1000;

/**
 * A corrected figure on the product page is an adjustment of stock: it takes the permission the
 * stock pages take, and a product counted by unit changes only unit by unit (entries, sales,
 * counts), never by a figure that names no unit. A figure equal to the stock changes nothing.
 */
export function refuseTypedStockChange(ctx: RequestOf<State>, product: Product, typed: number | undefined): void {
  if (typed === undefined || !tracksStock(product) || changeOf(product, typed) === 0) return;
  if (!ctx.user || !hasPermission(ctx.user, ctx.store, MANUAL_ENTRY_PERMISSION)) throw new HttpError(403, STOCK_ADJUSTMENT_REFUSED_MESSAGE);
  if (isSerialized(product)) throw new HttpError(422, SERIALIZED_STOCK_BY_ENTRY_MESSAGE);
}

export function moveToTypedStock(ctx: RequestOf<State>, product: Product, typed: number | undefined, creating: boolean): void {
  if (typed === undefined || !tracksStock(product)) return;
  const change = changeOf(product, typed);
  if (change === 0) return;
  const operator = ctx.user?.name ?? "";
  if (creating && product.stock === 0) {
    enterStock(ctx.state, { product, quantity: change, cost: product.cost, reason: INITIAL_STOCK_REASON, operator, sourceId: product.id });
    return;
  }
  recordMovement(ctx.state, { product, type: "ajuste", quantity: change, reason: FORM_ADJUSTMENT_REASON, operator, sourceId: product.id });
}
