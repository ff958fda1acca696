// Parts leave the stock when consumed and come back when the order is cancelled, each time with
// its movement in the stock statement. Goods whose stock is not tracked, services and lines
// outside the catalogue have none.

import { HttpError } from "../errors.js";
import { recordMovement, type StockMovementRecord } from "../inventory/movements.js";
import { availableUnits, isSerialized, refuseFractionalUnits, releaseUnits, takeUnits } from "../inventory/units.js";
import type { Product } from "../records.js";
import type { CatalogueState } from "../catalogue/records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { products: Product[]; catalogue: CatalogueState; stockMovements: StockMovementRecord[] };

const CONSUMED_REASON = "Consumo em OS";
const CANCELLED_ORDER_REASON = "Cancelamento de OS";

export interface PartMove {
  storeId: string;
  productId: string | null;
  quantity: number;
  direction: 1 | -1;
  unitCost: number | null;
  operator: string;
  orderId: string;
}

const partUnitsShortMessage = (name: string) => `Consumo: ${name} não tem unidades disponíveis para esta quantidade. Faça a conferência do estoque.`;

/** A part counted by unit leaves as whole units that are on the shelf; checked before anything is written. */
export function refuseMissingPartUnits(state: State, storeId: string, productId: string | null, quantity: number): void {
  const product = state.products.find((p) => p.id === productId && p.storeId === storeId);
  if (!product || !isSerialized(product)) return;
  refuseFractionalUnits(product, quantity, "Consumo: ");
  if (availableUnits(state, product).length < quantity) throw new HttpError(409, partUnitsShortMessage(product.name));
}

/**
 * Moves the part's stock; a part counted by unit takes its units (oldest first) on the way out and
 * frees the ones it took on the way back. Answers the units taken.
 */
export function movePartStock(state: State, move: PartMove, takenUnitIds: readonly string[] = []): string[] {
  const product = state.products.find((p) => p.id === move.productId && p.storeId === move.storeId);
  if (!product) return [];
  recordMovement(state, {
    product,
    type: move.direction < 0 ? "saida" : "entrada",
    quantity: move.quantity,
    cost: move.unitCost,
    reason: move.direction < 0 ? CONSUMED_REASON : CANCELLED_ORDER_REASON,
    operator: move.operator,
    sourceId: move.orderId,
  });
  if (!isSerialized(product)) return [];
  if (move.direction < 0) return takeUnits(state, product, move.quantity);
  releaseUnits(state, move.storeId, takenUnitIds);
  return [];
}
