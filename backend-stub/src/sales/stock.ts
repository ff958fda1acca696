// What a sale does to the stock. The sales routes, a quote turned into a sale and the offline
// sales all move it the same way.

import { recordMovement, SALE_CANCELLED_REASON, SALE_REASON, type StockMovementRecord } from "../inventory/movements.js";
import { releaseUnits } from "../inventory/units.js";
import type { StubSale } from "./records.js";
import type { Product } from "../records.js";
import type { CatalogueState } from "../catalogue/records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { products: Product[]; catalogue: CatalogueState; stockMovements: StockMovementRecord[] };

// Goods leave the stock when sold and come back when the sale is cancelled; services have none.
export function moveStock(state: State, sale: StubSale, direction: 1 | -1, operator: string): void {
  for (const item of sale.items) {
    const product = state.products.find((p) => p.id === item.productId);
    if (!product) continue;
    recordMovement(state, {
      product,
      type: direction < 0 ? "saida" : "entrada",
      quantity: item.quantity,
      cost: product.cost,
      reason: direction < 0 ? SALE_REASON : SALE_CANCELLED_REASON,
      operator,
      sourceId: sale.id,
    });
  }
}

// A cancelled sale gives back what it took, and no more: its goods and the units it sold, which
// can be sold again. A sale that took no stock (a billed service order's) gives nothing back.
export function returnSaleStock(state: State, sale: StubSale, operator: string): void {
  if (sale.tookStock === false) return;
  moveStock(state, sale, 1, operator);
  releaseUnits(state, sale.storeId, [...sale.items.map((item) => item.itemId), ...(sale.takenUnitIds ?? [])]);
}
