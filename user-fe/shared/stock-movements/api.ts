import { apiJson, buildQuery } from "@/shared/api";
import type { InventoryMovementList, InventoryMovementQuery } from "@/shared/records";

const present = (text: string | undefined) => (text === undefined || text.trim() === "" ? undefined : text);

// The stock movements list: the inventory's page and a product's latest activity read it.
export const stockMovementsApi = {
  listInventoryMovements: (query: InventoryMovementQuery = {}) =>
    apiJson<InventoryMovementList>(
      "/inventory/movements" +
        buildQuery({ search: present(query.search), type: query.type, productId: query.productId, page: query.page, perPage: query.perPage }),
    ),
};
