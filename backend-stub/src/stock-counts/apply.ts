// Applying a count: the preview is computed again from the reads and the stock as they are now,
// the unread confirmation and the unit decisions are checked against that fresh preview, and only
// then is every counted stock set to the counted figure, one adjustment movement per difference.

import { HttpError } from "../errors.js";
import { recordMovement, type StockMovementRecord } from "../inventory/movements.js";
import { availableUnits } from "../inventory/units.js";
import type { StubStockCount } from "./records.js";
import type { Product, StubUser } from "../records.js";
import { computePreview, type StockCountPreview } from "./preview.js";
import type { CatalogueState } from "../catalogue/records.js";
import type { StubSale } from "../sales/records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { products: Product[]; catalogue: CatalogueState; sales: StubSale[]; stockMovements: StockMovementRecord[] };

export const UNREAD_NOT_CONFIRMED_MESSAGE = "Confirme que os produtos não lidos vão ficar com saldo zero.";
export const STALE_DECISIONS_MESSAGE = "As unidades mudaram desde a prévia. Gere a prévia de novo e decida cada unidade.";
const COUNT_CANCELLED_MESSAGE = "Esta conferência foi cancelada e não pode mais ser aplicada.";

export type UnitDecision = "adjust" | "keep";

export interface ApplyRequest {
  confirmUnread: boolean;
  unitDecisions: { itemId: string; decision: UnitDecision }[];
}

export function readApplyRequest(body: Record<string, unknown>): ApplyRequest {
  const raw = body.unitDecisions ?? [];
  if (typeof body.confirmUnread !== "boolean" && body.confirmUnread !== undefined) throw new HttpError(422, "Campo confirmUnread inválido.");
  if (!Array.isArray(raw)) throw new HttpError(422, "Campo unitDecisions inválido.");
  const unitDecisions = raw.map((entry) => {
    const decision = entry as { itemId?: unknown; decision?: unknown };
    if (typeof decision.itemId !== "string" || (decision.decision !== "adjust" && decision.decision !== "keep")) {
      throw new HttpError(422, "Decisão de unidade inválida: use adjust ou keep.");
    }
    return { itemId: decision.itemId, decision: decision.decision as UnitDecision };
  });
  return { confirmUnread: body.confirmUnread === true, unitDecisions };
}

// Every unit waiting for a decision must have exactly one, and no decision may name a unit that
// the fresh preview no longer lists: either means the page decided on an older preview.
function checkDecisions(preview: StockCountPreview, decisions: ApplyRequest["unitDecisions"]): Map<string, UnitDecision> {
  const waiting = new Set([...preview.units.missing, ...preview.units.surplus].map((unit) => unit.itemId));
  const byItem = new Map<string, UnitDecision>();
  for (const { itemId, decision } of decisions) {
    if (!waiting.has(itemId) || byItem.has(itemId)) throw new HttpError(409, STALE_DECISIONS_MESSAGE);
    byItem.set(itemId, decision);
  }
  if (byItem.size !== waiting.size) throw new HttpError(409, STALE_DECISIONS_MESSAGE);
  return byItem;
}

export function applyCount(state: State, count: StubStockCount, user: StubUser, request: ApplyRequest, now: Date) {
  if (count.status === "applied") {
    const ids = new Set(count.appliedMovementIds ?? []);
    return { movements: state.stockMovements.filter((movement) => ids.has(movement.id)), alreadyApplied: true };
  }
  if (count.status === "cancelled") throw new HttpError(409, COUNT_CANCELLED_MESSAGE);

  const preview = computePreview(state, count);
  if (preview.unread.length > 0 && !request.confirmUnread) throw new HttpError(422, UNREAD_NOT_CONFIRMED_MESSAGE);
  const decisions = checkDecisions(preview, request.unitDecisions);

  const reason = "Conferência de estoque";
  const movements: StockMovementRecord[] = [];
  const adjust = (product: Product, quantity: number, why: string) => {
    const movement = recordMovement(state, { product, type: "ajuste", quantity, operator: user.name, cost: product.cost, reason: why, date: now.toISOString(), sourceId: count.id });
    if (movement) movements.push(movement);
  };
  const productOf = (id: string) => state.products.find((product) => product.id === id) as Product;
  for (const line of preview.lines) {
    if (line.trackingType !== "serialized" && line.difference !== 0) adjust(productOf(line.productId), line.difference, reason);
  }
  for (const unit of [...preview.units.missing, ...preview.units.surplus]) {
    if (decisions.get(unit.itemId) !== "adjust") continue;
    const item = state.catalogue.items.find((candidate) => candidate.id === unit.itemId)!;
    const missing = item.status === "available";
    // A missing unit is written off; a surplus one comes back into the stock.
    item.status = missing ? "removed" : "available";
    adjust(productOf(unit.productId), missing ? -1 : 1, `${reason} — unidade ${unit.label}`);
  }
  // A product counted by unit ends with its stock equal to its available units, whatever figure
  // it carried before (stock that once entered without its units).
  for (const line of preview.lines) {
    if (line.trackingType !== "serialized") continue;
    const product = productOf(line.productId);
    const drift = availableUnits(state, product).length - product.stock;
    if (drift !== 0) adjust(product, drift, reason);
  }
  count.status = "applied";
  count.appliedAt = now.toISOString();
  count.appliedMovementIds = movements.map((movement) => movement.id);
  return { movements, alreadyApplied: false };
}
