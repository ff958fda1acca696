import { apiJson, buildQuery } from "@/shared/api";
import type { ListAnswer } from "./api";

// The product page's last movements. The inventory feature owns this call; until its module is
// in this tree the page asks for the same list here, in the same shape.
export interface InventoryMovement {
  id: string;
  date: string;
  type: "entrada" | "saida" | "ajuste";
  productName: string;
  productSku: string;
  quantity: number;
  cost?: number | null;
  nfNumber?: string | null;
  reason?: string | null;
  supplier?: string | null;
  operator: string;
}

export function listProductMovements(productId: string, perPage: number): Promise<ListAnswer<InventoryMovement>> {
  return apiJson<ListAnswer<InventoryMovement>>("/inventory/movements" + buildQuery({ productId, perPage }));
}
