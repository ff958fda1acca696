// The server side of synchronisation. Push, pull and the heartbeat authenticate with the device
// credential and go as public endpoints (no bearer, no storeId, no session refresh); the issue
// list and its resolution belong to the signed-in staff.

import { apiJson, buildQuery, pathSegment, REQUEST_TIME_LIMIT_MS } from "@/shared/api";
import { DEVICE_CREDENTIAL_HEADER } from "@/shared/session";
import type { OutboxCommand, PullPage, PushResult, SyncCollection, SyncTransport } from "./sync-engine";

const deviceInit = (credential: string, init: RequestInit = {}): RequestInit => ({
  ...init,
  headers: { [DEVICE_CREDENTIAL_HEADER]: credential },
});
const publicEndpoint = { publicEndpoint: true };

// A push or page that runs out of time fails like a lost connection: the batch stays pending and
// the next cycle sends the same commands again.
export function createSyncTransport(credential: string, timeoutMs = REQUEST_TIME_LIMIT_MS): SyncTransport {
  const options = { ...publicEndpoint, timeoutMs };
  return {
    push: (commands: OutboxCommand[]) =>
      apiJson<{ results: PushResult[] }>("/sync/push", deviceInit(credential, { method: "POST", body: JSON.stringify({ commands }) }), options),
    pull: (collection: SyncCollection, cursor: string | null) =>
      apiJson<PullPage>("/sync/pull" + buildQuery({ collection, cursor: cursor ?? undefined }), deviceInit(credential), options),
  };
}

export interface HeartbeatBody {
  appVersion?: string;
  pendingCount: number;
  rejectedCount: number;
  oldestPendingAt: string | null;
}

export function reportQueueStatus(credential: string, body: HeartbeatBody): Promise<void> {
  return apiJson<void>("/devices/heartbeat", deviceInit(credential, { method: "POST", body: JSON.stringify(body) }), publicEndpoint);
}

export interface DeviceSyncStatus {
  id: string;
  name: string;
  attention: "silent" | "queue_stuck" | null;
  lastSeenAt: string | null;
  pendingCount: number;
  oldestPendingAt: string | null;
}

export interface SyncIssue {
  id: string;
  occurredAt: string;
  deviceName: string | null;
  operatorName: string | null;
  saleId: string | null;
  saleTotal: number | null;
  type: string;
  status: "rejected" | string;
  reason: string | null;
  flags: string[];
  postedOn: string | null;
  resolvedAt: string | null;
  resolvedByName: string | null;
}

export const listDevices = () => apiJson<DeviceSyncStatus[]>("/devices");

export const listSyncIssues = (query: { resolved: boolean; page: number; perPage: number }) =>
  apiJson<{ data: SyncIssue[]; total: number }>("/sync/issues" + buildQuery(query));

export const resolveSyncIssue = (id: string) => apiJson<SyncIssue>("/sync/issues/" + pathSegment(id) + "/resolve", { method: "POST" });
