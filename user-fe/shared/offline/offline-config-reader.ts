// The store configuration kept in the offline copy, for the feature and permission providers to
// start from (once the copy is complete) and fall back on when the server cannot answer; only the
// copy of that very store counts. The lists are kept as the server's settings lists answer them.

import type { OfflineConfigReader, OfflineStoreConfig } from "@/shared/store-context";
import { openOfflineDb } from "./lazy-db";
import { boundStoreId, META_KEYS, readMeta } from "./meta";
import { CONFIG_ID } from "./records";

export const readOfflineStoreConfig: OfflineConfigReader = async (storeId) => {
  const db = await openOfflineDb();
  const [boundStore, config, snapshotDone] = await db.transaction("r", [db.meta, db.config], () =>
    Promise.all([boundStoreId(db), db.config.get(CONFIG_ID), readMeta<unknown>(db, META_KEYS.snapshotDone)]),
  );
  if (boundStore !== storeId || !config) return null;
  return { features: config.features ?? [], permissions: config.permissions ?? [], complete: snapshotDone === true } as OfflineStoreConfig;
};
