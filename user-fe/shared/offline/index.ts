export { OfflineSyncProvider, useOfflineSync } from "./inactive-sync";
export type { OfflineSyncContext } from "./types";
