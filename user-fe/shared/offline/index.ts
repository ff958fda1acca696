export { OfflineSyncProvider, OfflineSyncRuntime, SYNC_CYCLE_MS, type OfflineSyncRuntimeProps } from "./sync-provider";
export { useOfflineSync, INACTIVE_OFFLINE_SYNC, OFFLINE_DISABLED_MESSAGE } from "./inactive-sync";
export { onlineCatalog, onlineRegister } from "./online-sources";
export type * from "./sources";
export type * from "./types";
export type { OfflineDb } from "./db";
export { OFFLINE_DB_NAME } from "./db-name";
export { openOfflineDb, removeOfflineDb } from "./lazy-db";
export { queuedSale, type QueuedSale } from "./queued-sale";
export { keepRecord, readKeptRecord, dropKeptRecord } from "./kept-records";
export type * from "./records";
export { uuidV7 } from "./uuid";
export { OutboxType, OUTBOX_TYPE_LABELS, outboxTypeLabel, SILENT_FLAGS, type OutboxRecord, type OutboxSummary } from "./outbox-record";
export { enqueueCommand, enqueueSale, enqueueSaleOnce, findQueuedSale, nextSeq, recordCustomerOffline, listRecentOutbox, outboxSummary, purgeSettled } from "./outbox";
export { computeLocalDeltas, type LocalDeltas } from "./local-deltas";
export { SyncEngine, SYNC_COLLECTIONS, type SyncTransport, type SyncStatus, type PullProgress, type PullPage, type PushResult, type OutboxCommand } from "./sync-engine";
export { REJECTION_TEXTS, OUTBOX_FLAG_LABELS, describeRejection, describeFlags } from "./sync-texts";
export { toOfflineSaleResult, type OfflineSaleInput } from "./offline-sale-result";
export {
  searchLocalProducts,
  searchLocalProductsByName,
  listLocalUnits,
  searchLocalUnits,
  searchLocalCustomers,
  listLocalSellers,
  listLocalAttributes,
} from "./offline-queries";
export { rebuildCashSessions, localCurrentCashRegister } from "./cash-sessions";
export { foldAccents } from "./fold";
export { rememberOperator, verifyOperatorOffline } from "./operators";
export { offlineDeviceHooks } from "./device-hooks";
export {
  getDeviceCredential,
  subscribeDeviceChanges,
  notifyDeviceChange,
  forgetDeviceCredential,
  storeDeviceCredential,
  stopOfflineSelling,
  PendingOutboxError,
} from "./device-credential";
export { useDeviceCredential, type DeviceCredentialState } from "./use-device-credential";
export { deviceName, type RegisteredDevice } from "./credential-store";
export {
  registerThisComputer,
  deviceCheckUnavailable,
  RegistrationUnavailableError,
  REGISTRATION_UNAVAILABLE_MESSAGE,
  DEVICE_CHECK_UNAVAILABLE_MESSAGE,
} from "./device-registration";
export { reportQueueStatus, listDevices, listSyncIssues, resolveSyncIssue, type DeviceSyncStatus, type SyncIssue } from "./sync-api";
export { syncAttentionText } from "./sync-attention";
export { readOfflineStoreConfig } from "./offline-config-reader";
export {
  isServiceWorkerPlatform,
  registerServiceWorker,
  unregisterServiceWorker,
  requestPersistentStorage,
  isStoragePersisted,
  activateWaitingWorker,
  SERVICE_WORKER_URL,
  SHELL_CACHE_PREFIX,
} from "./service-worker";
