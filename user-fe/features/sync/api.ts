// The calls of the synchronisation page: this computer's outbox and the store's issues.

import { getOfflineDb, listRecentOutbox, listSyncIssues, resolveSyncIssue, type OutboxRecord, type SyncIssue } from "@/shared/offline";

export type { OutboxRecord, SyncIssue };

export const syncApi = {
  recentOutbox: (): Promise<OutboxRecord[]> => listRecentOutbox(getOfflineDb()),
  issues: listSyncIssues,
  resolveIssue: resolveSyncIssue,
};
