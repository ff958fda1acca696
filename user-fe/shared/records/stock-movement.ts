// A stock movement as the back-end lists it: the inventory pages book and list them, and a
// product's page shows its latest ones.

export type InventoryMovementType = "entrada" | "saida" | "ajuste";

export interface InventoryMovement {
  id: string;
  date: string;
  type: InventoryMovementType;
  productName: string;
  productSku: string;
  // An adjustment carries its sign: negative when it lowered the stock.
  quantity: number;
  // Unit cost; 0 or missing when not known.
  cost?: number | null;
  nfNumber?: string | null;
  reason?: string | null;
  supplier?: string | null;
  operator: string;
}

export interface InventoryMovementQuery {
  search?: string;
  type?: InventoryMovementType;
  productId?: string;
  page?: number;
  perPage?: number;
}

export interface InventoryMovementList {
  data: InventoryMovement[];
  total: number;
}
