// What offline operation needs of the stand-in beyond the shop's own records: the computers that
// hold a device credential, the verdicts on the commands they pushed, the store's offline
// configuration and the change trackers behind the pull cursors.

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

interface OfflineStoreConfig {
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
