// Parts leave the stock when consumed and come back when the order is cancelled. Only goods whose
// stock is tracked move; services and lines outside the catalogue have none.

import type { StubState } from "../state.js";

export function movePartStock(state: StubState, storeId: string, productId: string | null, quantity: number, direction: 1 | -1): void {
  const product = state.products.find((p) => p.id === productId && p.storeId === storeId);
  if (!product || product.type !== "product" || product.trackingType === "none") return;
  product.stock = Math.round((product.stock + direction * quantity) * 1000) / 1000;
}
