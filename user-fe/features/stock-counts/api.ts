import type { IdempotentWrite } from "@/features/inventory";
import { apiJson, buildQuery, pathSegment } from "@/shared/api";

export const StockCountStatus = { OPEN: "open", APPLIED: "applied", CANCELLED: "cancelled" } as const;
export type StockCountStatus = (typeof StockCountStatus)[keyof typeof StockCountStatus];

// ADJUST writes a missing unit off or brings a surplus one back; KEEP leaves it as it is.
export const UnitDecision = { ADJUST: "adjust", KEEP: "keep" } as const;
export type UnitDecision = (typeof UnitDecision)[keyof typeof UnitDecision];

export interface StockCountRead {
  id: string;
  code: string;
  // The unit's label when the code named a serialized unit.
  unitLabel: string | null;
  productName: string;
  quantity: number;
  userName: string;
  createdAt: string;
}

export interface StockCount {
  id: string;
  status: StockCountStatus;
  // null: every product.
  categoryName: string | null;
  createdAt: string;
  openedByName: string;
  appliedAt: string | null;
  readTotal: number;
  readCount: number;
  // Newest first.
  reads: StockCountRead[];
}

type UnitSystemStatus = "available" | "sold" | "returned" | "removed";

export interface StockCountPreviewLine {
  productId: string;
  productName: string;
  productSku: string;
  trackingType: "aggregate" | "serialized" | "none";
  system: number;
  counted: number;
  difference: number;
  read: boolean;
}

export interface StockCountPreviewUnit {
  itemId: string;
  productName: string;
  label: string;
  status: UnitSystemStatus;
  saleId: string | null;
}

export interface StockCountPreview {
  // Applying sets their stock to 0.
  unread: { productName: string }[];
  lines: StockCountPreviewLine[];
  units: { missing: StockCountPreviewUnit[]; surplus: StockCountPreviewUnit[]; sold: StockCountPreviewUnit[] };
}

export interface StockCountApplyRequest {
  confirmUnread: boolean;
  unitDecisions: { itemId: string; decision: UnitDecision }[];
}

export interface StockCountApplyResult {
  movements: unknown[];
  alreadyApplied: boolean;
}

export interface StockCountList {
  data: StockCount[];
  total: number;
}

const countPath = (id: string) => "/stock-counts/" + pathSegment(id);
const post = <T>(path: string, body?: unknown) => apiJson<T>(path, { method: "POST", body: body === undefined ? undefined : JSON.stringify(body) });

export const stockCountsApi = {
  listStockCounts: (query: { page?: number; perPage?: number } = {}) => apiJson<StockCountList>("/stock-counts" + buildQuery({ page: query.page, perPage: query.perPage })),
  openStockCount: ({ categoryId }: { categoryId?: string }) => post<StockCount>("/stock-counts", categoryId ? { categoryId } : {}),
  getStockCount: (id: string) => apiJson<StockCount>(countPath(id)),
  // A read sent again after a lost answer carries the same key: the server counts it once.
  addStockCountRead: (id: string, body: { code: string; quantity: number }, write: IdempotentWrite = {}) =>
    apiJson<StockCountRead>(countPath(id) + "/reads", {
      method: "POST",
      body: JSON.stringify(body),
      headers: write.idempotencyKey ? { "Idempotency-Key": write.idempotencyKey } : undefined,
    }),
  undoLastRead: async (id: string): Promise<void> => {
    await apiJson<unknown>(countPath(id) + "/reads/last", { method: "DELETE" });
  },
  previewStockCount: (id: string) => apiJson<StockCountPreview>(countPath(id) + "/preview"),
  applyStockCount: (id: string, body: StockCountApplyRequest) => post<StockCountApplyResult>(countPath(id) + "/apply", body),
  cancelStockCount: async (id: string): Promise<void> => {
    await post<unknown>(countPath(id) + "/cancel");
  },
};
