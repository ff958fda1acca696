// Which store the device credential belongs to. A computer whose credential is of another store
// than the signed-in user's must not synchronise: it would pull one store's copy under another's
// name. The server tells; the answer is remembered (by a digest of the credential, never the
// credential itself) for the times the server cannot be reached.

import { ApiError, apiJson } from "@/shared/api";
import { DEVICE_CREDENTIAL_HEADER } from "@/shared/session";
import type { OfflineDb } from "./db";
import { META_KEYS, readMeta } from "./meta";

export interface CredentialStore {
  fingerprint: string;
  storeId: string;
}

export type FetchCredentialStore = (credential: string) => Promise<string>;

export const fetchCredentialStore: FetchCredentialStore = async (credential) =>
  (await apiJson<{ storeId: string }>("/devices/me", { headers: { [DEVICE_CREDENTIAL_HEADER]: credential } }, { publicEndpoint: true })).storeId;

async function fingerprintOf(credential: string): Promise<string> {
  const digest = await crypto.subtle.digest("SHA-256", new TextEncoder().encode(credential));
  return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// The credential's store, or null when it is unknown to the server or cannot be learnt now.
export async function resolveCredentialStore(db: OfflineDb, credential: string, fetchStore: FetchCredentialStore = fetchCredentialStore): Promise<string | null> {
  const fingerprint = await fingerprintOf(credential);
  try {
    const storeId = await fetchStore(credential);
    await db.meta.put({ key: META_KEYS.credentialStore, value: { fingerprint, storeId } satisfies CredentialStore });
    return storeId;
  } catch (error) {
    if (error instanceof ApiError && error.status === 401) return null;
    const known = await readMeta<CredentialStore>(db, META_KEYS.credentialStore);
    return known?.fingerprint === fingerprint ? known.storeId : null;
  }
}
