// What the signed-in pages read of offline operation through useOfflineSync.

import type { Customer, CustomerType } from "@/shared/records";
import type { CatalogSource, RegisterSource } from "./sources";

export interface SyncProgress {
  finished: number;
  total: number;
}

export interface QueueCounts {
  pending: number;
  rejected: number;
}

// How a record is listed in this computer's queue.
export interface OutboxSummaryLabel {
  label: string;
  total: number | null;
}

export interface OfflineSaleRequest {
  items: { productId: string; quantity: number; unitPrice: number; itemId?: string }[];
  payments: { method: string; amount: number; installments?: number }[];
  customerId: string | null;
  discount: number;
  sellerUserId: string | null;
  cashRegisterSessionId: string | null;
}

export interface OfflineSaleOptions {
  // The sale's own id, kept by the caller so that confirming the same sale again reuses it.
  saleId?: string;
  // Called once the sale is in the outbox (written now or found there), before the wait for the
  // server's verdict.
  onQueued?: () => void;
}

export type OutboxState = "pending" | "acked" | "rejected" | "settled";

export interface OfflineSaleAnswer {
  saleId: string;
  occurredAt: string;
  state: OutboxState;
  flags: string[];
  reason: string | null;
  // The payments as the queue holds them: those of this confirmation, or, when the sale was
  // already queued under its id, those chosen then.
  payments: OfflineSaleRequest["payments"];
  // The sale was already in the queue under its id; nothing new was written.
  alreadyQueued: boolean;
}

export interface OfflineCustomerPayload {
  type: CustomerType;
  name: string;
  document: string | null;
  phone: string | null;
  email: string | null;
}

export interface OfflineSyncContext {
  active: boolean;
  // True while offline operation may yet start here: the device credential, the credential's
  // store or the local copy's status is still being read. A page that would fail over the server
  // meanwhile shows loading rather than an error the local copy is about to make wrong.
  settling: boolean;
  ready: boolean;
  progress: SyncProgress | null;
  lastSyncAt: string | null;
  error: string | null;
  syncNow: () => Promise<void>;
  queue: QueueCounts;
  queueVersion: number;
  catalog: CatalogSource;
  register: RegisterSource;
  recordSale: (request: OfflineSaleRequest, summary: OutboxSummaryLabel, options?: OfflineSaleOptions) => Promise<OfflineSaleAnswer>;
  recordCustomer: (payload: OfflineCustomerPayload) => Promise<Customer>;
  recordStockMovement: (payload: Record<string, unknown>, summary: OutboxSummaryLabel) => Promise<OfflineStockMovementAnswer>;
}

export interface OfflineStockMovementAnswer {
  // True while the entry waits in this computer's queue.
  queued: boolean;
}
