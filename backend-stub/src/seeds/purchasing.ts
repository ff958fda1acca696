// Suppliers and purchases (their payables are finance titles). Functions, not constants, so every
// reset hands out fresh objects.

import { SEED_STORE_ID } from "../seeds.js";
import type { PurchasingState } from "../purchases/records.js";

export function seedPurchasing(): PurchasingState {
  return {
    suppliers: [
      { id: "sup-1", storeId: SEED_STORE_ID, name: "Distribuidora Central", document: "11444777000161", active: true },
      { id: "sup-2", storeId: SEED_STORE_ID, name: "Atacado Bom Preço", document: null, active: true },
    ],
    purchases: [],
  };
}
