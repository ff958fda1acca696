// What offline operation needs of the stand-in: the computers that hold a device credential, the
// commands they pushed and what those commands created, the store's offline configuration and the
// change trackers behind the pull cursors. A function, so every reset hands out fresh objects.

import { SEED_STORE_ID } from "../seeds.js";

export interface SyncDevice {
  id: string;
  credential: string;
  storeId: string;
  name: string;
  lastSeenAt: string | null;
  appVersion: string | null;
  pendingCount: number;
  rejectedCount: number;
  oldestPendingAt: string | null;
}

export interface PushVerdict {
  status: "accepted" | "rejected";
  result: Record<string, unknown> | null;
  flags: string[];
  reason: string | null;
}

export interface SyncedSaleItem {
  productId: string;
  quantity: number;
  unitPrice: number;
  itemId: string | null;
}

export interface SyncedSale {
  id: string;
  storeId: string;
  commandId: string;
  deviceId: string;
  date: string;
  customerId: string | null;
  items: SyncedSaleItem[];
  payments: { method: string; amount: number; installments?: number }[];
  discount: number;
  total: number;
  operatorUserId: string;
  sellerUserId: string | null;
  cashRegisterSessionId: string | null;
}

export interface SyncedCashSession {
  id: string;
  storeId: string;
  date: string;
  number: number;
  shift: string | null;
  status: "open" | "closed";
  openedAt: string;
  openedByUserId: string;
  openingChange: number;
  closingChange: number | null;
  closedAt: string | null;
  notes: string | null;
  counts: unknown[];
}

export interface SyncedCashMovement {
  id: string;
  storeId: string;
  sessionId: string;
  kind: "sangria" | "suprimento";
  amount: number;
  note: string | null;
  createdAt: string;
  userId: string;
}

export interface SyncedInventoryMovement {
  id: string;
  storeId: string;
  date: string;
  type: string;
  items: unknown[];
  reason: string | null;
  notes: string | null;
  userId: string;
}

export interface UnitRecord {
  id: string;
  storeId: string;
  productId: string;
  status: "available" | "sold" | "returned";
  attributes: { attributeId: string; name: string; value: string }[];
}

export interface AttributeRecord {
  id: string;
  storeId: string;
  name: string;
  capturePoint: "PRODUCT_DEFINITION" | "INVENTORY_ENTRY";
  scope: "global" | "category";
  categoryName: string | null;
}

export interface SyncIssueRecord {
  id: string;
  storeId: string;
  occurredAt: string;
  deviceName: string | null;
  operatorName: string | null;
  saleId: string | null;
  saleTotal: number | null;
  type: string;
  status: "rejected" | "accepted";
  reason: string | null;
  flags: string[];
  postedOn: string | null;
  resolvedAt: string | null;
  resolvedByName: string | null;
}

export interface OfflineStoreConfig {
  company: { requireOpenCashRegister: boolean; cashRegisterPerUser: boolean };
  features: { featureKey: string; enabled: boolean }[];
}

/** What one (store, collection) pair has served: a fingerprint and revision per record. */
export interface ChangeTracker {
  revisions: Map<string, { fingerprint: string; rev: number }>;
  tombstones: Map<string, number>;
}

export interface SyncState {
  devices: SyncDevice[];
  /** The first verdict of every command id, replayed to a repeated push. */
  verdicts: Map<string, PushVerdict>;
  sales: SyncedSale[];
  cashSessions: SyncedCashSession[];
  cashMovements: SyncedCashMovement[];
  inventoryMovements: SyncedInventoryMovement[];
  productItems: UnitRecord[];
  attributes: AttributeRecord[];
  issues: SyncIssueRecord[];
  configs: Map<string, OfflineStoreConfig>;
  trackers: Map<string, ChangeTracker>;
  /** Revision counter per store; cursors are revisions. */
  revisions: Map<string, number>;
  /** Records per pull page. */
  pageSize: number;
  /** Command ids answered "retry" once (a test scripts a server that cannot apply one now). */
  retryOnce: Set<string>;
}

export const DEFAULT_PULL_PAGE_SIZE = 500;

export function seedSyncState(): SyncState {
  return {
    devices: [],
    verdicts: new Map(),
    sales: [],
    cashSessions: [],
    cashMovements: [],
    inventoryMovements: [],
    productItems: [],
    attributes: [
      { id: "attr-imei", storeId: SEED_STORE_ID, name: "IMEI", capturePoint: "INVENTORY_ENTRY", scope: "global", categoryName: null },
      { id: "attr-voltagem", storeId: SEED_STORE_ID, name: "Voltagem", capturePoint: "PRODUCT_DEFINITION", scope: "category", categoryName: "Utilidades" },
    ],
    issues: [],
    configs: new Map([
      [
        SEED_STORE_ID,
        {
          company: { requireOpenCashRegister: false, cashRegisterPerUser: false },
          features: [
            { featureKey: "pos", enabled: true },
            { featureKey: "offline_pos", enabled: true },
          ],
        },
      ],
    ]),
    trackers: new Map(),
    revisions: new Map(),
    pageSize: DEFAULT_PULL_PAGE_SIZE,
    retryOnce: new Set(),
  };
}
