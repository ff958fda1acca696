import { apiJson } from "@/shared/api";
import { stockMovementsApi } from "@/shared/stock-movements";
import type { InventoryMovementList, InventoryMovementQuery, InventoryMovementRequest, NfeConfirmPayload, NfeImport } from "./records";

export type * from "./records";

// A write sent again after a lost answer carries the same key, so the server records it once.
export interface IdempotentWrite {
  idempotencyKey?: string;
}

function keyHeader({ idempotencyKey }: IdempotentWrite): HeadersInit | undefined {
  return idempotencyKey ? { "Idempotency-Key": idempotencyKey } : undefined;
}

export const inventoryApi = {
  listInventoryMovements: (query: InventoryMovementQuery = {}): Promise<InventoryMovementList> => stockMovementsApi.listInventoryMovements(query),
  createInventoryMovement: async (body: InventoryMovementRequest, write: IdempotentWrite = {}): Promise<void> => {
    await apiJson<unknown>("/inventory/movements", { method: "POST", body: JSON.stringify(body), headers: keyHeader(write) });
  },
  uploadNfeXml: (file: Blob) => {
    const form = new FormData();
    form.append("file", file);
    return apiJson<NfeImport>("/inventory/nfe-xml", { method: "POST", body: form });
  },
  confirmNfeXml: async (file: Blob, payload: NfeConfirmPayload, write: IdempotentWrite = {}): Promise<void> => {
    const form = new FormData();
    form.append("file", file);
    form.append("payload", JSON.stringify(payload));
    await apiJson<unknown>("/inventory/nfe-xml/confirm", { method: "POST", body: form, headers: keyHeader(write) });
  },
};
