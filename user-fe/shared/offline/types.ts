// What the signed-in frame reads of the offline synchronisation.
export interface OfflineSyncContext {
  // Offline operation is on for this user, store and computer.
  active: boolean;
  // The first complete copy exists.
  ready: boolean;
  progress: { finished: number; total: number } | null;
  lastSyncAt: string | null;
  error: string | null;
  syncNow(): Promise<void>;
  queue: { pending: number; rejected: number };
  // Raised whenever the counts are refreshed.
  queueVersion: number;
}
