// Stock counts with their reads. A count starts empty; reset hands out a fresh list.

type StubStockCountStatus = "open" | "applied" | "cancelled";

export interface StubStockCountRead {
  id: string;
  code: string;
  productId: string;
  /** The unit the code named (a serialized product's IMEI or serial), else null. */
  itemId: string | null;
  unitLabel: string | null;
  productName: string;
  quantity: number;
  userName: string;
  createdAt: string;
}

export interface StubStockCount {
  id: string;
  storeId: string;
  status: StubStockCountStatus;
  categoryId: string | null;
  categoryName: string | null;
  createdAt: string;
  openedByName: string;
  appliedAt: string | null;
  /** Oldest first; the answers turn them around. */
  reads: StubStockCountRead[];
  /** Ids of the adjustment movements the apply created, answered again to a second apply. */
  appliedMovementIds: string[] | null;
}

export function seedStockCounts(): StubStockCount[] {
  return [];
}
