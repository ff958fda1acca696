import { LOCAL_KEYS, SECURE_KEYS } from "@/shared/config";
import { platform } from "@/shared/platform";
import type { FeatureFlag, PermissionSetting } from "./records";

// The store configuration copied into this computer's offline database, as far as the providers
// read it.
export interface OfflineStoreConfig {
  features: FeatureFlag[];
  permissions: PermissionSetting[];
}

// Reads the offline copy of a store's configuration; null when the database holds none for that
// store. Supplied by the offline layer; without one, there is no offline copy.
export type OfflineConfigReader = (storeId: string) => Promise<OfflineStoreConfig | null>;

function storedUserStoreId(): string | null {
  try {
    const user = JSON.parse(window.localStorage.getItem(LOCAL_KEYS.user) ?? "null") as { storeId?: unknown } | null;
    return typeof user?.storeId === "string" && user.storeId !== "" ? user.storeId : null;
  } catch {
    return null;
  }
}

async function offlineConfig(read: OfflineConfigReader): Promise<OfflineStoreConfig | null> {
  const credential = await platform.secureGet(SECURE_KEYS.deviceCredential).catch(() => null);
  if (!credential) return null;
  const storeId = storedUserStoreId();
  if (storeId === null) return null;
  return read(storeId).catch(() => null);
}

// On a computer that sells offline the server's lists are also kept locally: when the server
// cannot answer, the copy of the signed-in user's own store stands in.
export async function withOfflineConfigFallback<T>(
  fetcher: () => Promise<T[]>,
  pick: (config: OfflineStoreConfig) => T[],
  read: OfflineConfigReader | undefined,
): Promise<T[]> {
  try {
    return await fetcher();
  } catch (error) {
    const config = read === undefined ? null : await offlineConfig(read);
    if (config === null) throw error;
    return pick(config);
  }
}
