// The calls of the synchronisation page: this computer's outbox and the store's issues.

import { listRecentOutbox, openOfflineDb, listSyncIssues, resolveSyncIssue, type OutboxRecord, type SyncIssue } from "@/shared/offline";

export type { OutboxRecord, SyncIssue };

export const syncApi = {
  recentOutbox: async (): Promise<OutboxRecord[]> => listRecentOutbox(await openOfflineDb()),
  issues: listSyncIssues,
  resolveIssue: resolveSyncIssue,
};
