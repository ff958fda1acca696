import { LOCAL_KEYS, SECURE_KEYS } from "@/shared/config";
import { platform } from "@/shared/platform";
import type { FeatureFlag, PermissionSetting } from "./records";

// The store configuration copied into this computer's offline database, as far as the providers
// read it. `complete` says the copy went through every collection once.
export interface OfflineStoreConfig {
  features: FeatureFlag[];
  permissions: PermissionSetting[];
  complete: boolean;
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

// On a computer that sells offline the server's lists are also kept locally. A complete copy of
// the signed-in user's own store answers at once (`early`), so a server that accepts the
// connection and never answers cannot hold the counter back for the whole request limit; the
// server's answer, when it comes, is the list. When the server cannot answer, the copy (complete
// or not) stands in.
export async function withOfflineConfigFallback<T>(
  fetcher: () => Promise<T[]>,
  pick: (config: OfflineStoreConfig) => T[],
  read: OfflineConfigReader | undefined,
  early?: (list: T[]) => void,
): Promise<T[]> {
  const answer = fetcher();
  // Handled below; a failure before the copy is read must not count as unhandled meanwhile.
  answer.catch(() => {});
  const config = read === undefined ? null : await offlineConfig(read);
  if (config?.complete && early) early(pick(config));
  try {
    return await answer;
  } catch (error) {
    if (config === null) throw error;
    return pick(config);
  }
}
