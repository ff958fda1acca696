export { OfflineSyncProvider, useOfflineSync, INACTIVE_OFFLINE_SYNC, OFFLINE_DISABLED_MESSAGE } from "./inactive-sync";
export { onlineCatalog, onlineRegister } from "./online-sources";
export type * from "./sources";
export type * from "./types";
