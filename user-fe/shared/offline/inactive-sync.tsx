"use client";

// Offline operation switched off: the counter talks to the server, and anything that would be
// kept in this computer's queue is refused.

import { createContext, useContext } from "react";
import { onlineCatalog, onlineRegister } from "./online-sources";
import type { OfflineSyncContext } from "./types";

export const OFFLINE_DISABLED_MESSAGE = "Venda sem internet desligada neste computador";

const refuse = () => Promise.reject(new Error(OFFLINE_DISABLED_MESSAGE));

export const INACTIVE_OFFLINE_SYNC: OfflineSyncContext = {
  active: false,
  settling: false,
  ready: false,
  progress: null,
  lastSyncAt: null,
  error: null,
  syncNow: () => Promise.resolve(),
  queue: { pending: 0, rejected: 0 },
  queueVersion: 0,
  catalog: onlineCatalog,
  register: onlineRegister,
  recordSale: refuse,
  recordCustomer: refuse,
  recordStockMovement: refuse,
};

export const OfflineSyncReactContext = createContext<OfflineSyncContext>(INACTIVE_OFFLINE_SYNC);

export function useOfflineSync(): OfflineSyncContext {
  return useContext(OfflineSyncReactContext);
}
