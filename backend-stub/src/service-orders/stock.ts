// Parts leave the stock when consumed and come back when the order is cancelled, each time with
// its movement in the stock statement. Goods whose stock is not tracked, services and lines
// outside the catalogue have none.

import { recordMovement } from "../inventory/movements.js";
import type { StubState } from "../state.js";

export const CONSUMED_REASON = "Consumo em OS";
export const CANCELLED_ORDER_REASON = "Cancelamento de OS";

export interface PartMove {
  storeId: string;
  productId: string | null;
  quantity: number;
  direction: 1 | -1;
  unitCost: number | null;
  operator: string;
  orderId: string;
}

export function movePartStock(state: StubState, move: PartMove): void {
  const product = state.products.find((p) => p.id === move.productId && p.storeId === move.storeId);
  if (!product) return;
  recordMovement(state, {
    product,
    type: move.direction < 0 ? "saida" : "entrada",
    quantity: move.quantity,
    cost: move.unitCost,
    reason: move.direction < 0 ? CONSUMED_REASON : CANCELLED_ORDER_REASON,
    operator: move.operator,
    sourceId: move.orderId,
  });
}
