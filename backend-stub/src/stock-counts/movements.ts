// The adjustment movements a count records.

import { newId } from "../routes/fields.js";
import type { Product, StubState, StubUser } from "../state.js";

export interface CountAdjustment {
  product: Product;
  /** Signed: negative when the stock went down. */
  quantity: number;
  reason: string;
  user: StubUser;
  date: Date;
}

export function recordAdjustment(_state: StubState, adjustment: CountAdjustment) {
  return {
    id: newId("mov"),
    date: adjustment.date.toISOString(),
    type: "ajuste" as const,
    productId: adjustment.product.id,
    productName: adjustment.product.name,
    productSku: adjustment.product.sku,
    quantity: adjustment.quantity,
    cost: adjustment.product.cost ?? 0,
    nfNumber: null,
    reason: adjustment.reason,
    supplier: null,
    operator: adjustment.user.name,
  };
}
