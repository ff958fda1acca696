"use client";

import type { ReactNode } from "react";
import type { OfflineSyncContext } from "./types";

// Offline selling is not on for anyone yet: every reader sees the inactive value.
const INACTIVE: OfflineSyncContext = {
  active: false,
  ready: false,
  progress: null,
  lastSyncAt: null,
  error: null,
  syncNow: async () => {},
  queue: { pending: 0, rejected: 0 },
  queueVersion: 0,
};

export function OfflineSyncProvider({ children }: { children: ReactNode }) {
  return <>{children}</>;
}

export function useOfflineSync(): OfflineSyncContext {
  return INACTIVE;
}
