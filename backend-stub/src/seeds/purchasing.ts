// Suppliers and purchases (their payables are finance titles). Functions, not constants, so every
// reset hands out fresh objects.

import { SEED_STORE_ID } from "../seeds.js";

export interface StubSupplier {
  id: string;
  storeId: string;
  name: string;
  /** CNPJ or CPF digits, or null. */
  document: string | null;
  active: boolean;
}

export interface StubPurchaseLine {
  productId: string;
  productName: string;
  quantity: number;
  unitCost: number;
}

export interface StubPurchase {
  id: string;
  storeId: string;
  supplierId: string;
  supplierName: string | null;
  documentNumber: string | null;
  issueDate: string;
  dueDate: string;
  installments: number;
  items: StubPurchaseLine[];
  total: number;
  createdAt: string;
  createdByUserId: string;
}

export interface PurchasingState {
  suppliers: StubSupplier[];
  purchases: StubPurchase[];
}

export function seedPurchasing(): PurchasingState {
  return {
    suppliers: [
      { id: "sup-1", storeId: SEED_STORE_ID, name: "Distribuidora Central", document: "11444777000161", active: true },
      { id: "sup-2", storeId: SEED_STORE_ID, name: "Atacado Bom Preço", document: null, active: true },
    ],
    purchases: [],
  };
}
