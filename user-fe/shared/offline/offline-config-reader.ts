// The store configuration kept in the offline copy, for the feature and permission providers to
// fall back on when the server cannot answer; only the copy of that very store counts.

import { getOfflineDb } from "./db";
import { boundStoreId } from "./meta";
import { CONFIG_ID, type OfflineFeature, type OfflinePermission } from "./records";

export async function readOfflineStoreConfig(storeId: string): Promise<{ features: OfflineFeature[]; permissions: OfflinePermission[] } | null> {
  const db = getOfflineDb();
  if ((await boundStoreId(db)) !== storeId) return null;
  const config = await db.config.get(CONFIG_ID);
  return config ? { features: config.features ?? [], permissions: config.permissions ?? [] } : null;
}
