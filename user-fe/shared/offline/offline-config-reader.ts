// The store configuration kept in the offline copy, for the feature and permission providers to
// fall back on when the server cannot answer; only the copy of that very store counts. The lists
// are kept as the server's settings lists answer them.

import type { OfflineConfigReader, OfflineStoreConfig } from "@/shared/store-context";
import { openOfflineDb } from "./lazy-db";
import { boundStoreId } from "./meta";
import { CONFIG_ID } from "./records";

export const readOfflineStoreConfig: OfflineConfigReader = async (storeId) => {
  const db = await openOfflineDb();
  if ((await boundStoreId(db)) !== storeId) return null;
  const config = await db.config.get(CONFIG_ID);
  if (!config) return null;
  return { features: config.features ?? [], permissions: config.permissions ?? [] } as OfflineStoreConfig;
};
