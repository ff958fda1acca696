// Which store the device credential belongs to, and what the computer is called there. A computer
// whose credential is of another store than the signed-in user's must not synchronise: it would
// pull one store's copy under another's name. The server tells (GET /devices/me); the answer is
// remembered (by a digest of the credential, never the credential itself) for the times the
// server cannot be reached.

import { ApiError, apiJson } from "@/shared/api";
import { DEVICE_CREDENTIAL_HEADER } from "@/shared/session";
import type { OfflineDb } from "./db";
import { openOfflineDb } from "./lazy-db";
import { getDeviceCredential } from "./device-credential";
import { META_KEYS, readMeta } from "./meta";

export interface RegisteredDevice {
  id: string;
  name: string;
  storeId: string;
}

interface CredentialStore {
  fingerprint: string;
  storeId: string;
  // Missing in what older versions remembered.
  name?: string;
}

export type FetchDevice = (credential: string) => Promise<RegisteredDevice>;

export const fetchDevice: FetchDevice = (credential) =>
  apiJson<RegisteredDevice>("/devices/me", { headers: { [DEVICE_CREDENTIAL_HEADER]: credential } }, { publicEndpoint: true });

async function fingerprintOf(credential: string): Promise<string> {
  const digest = await crypto.subtle.digest("SHA-256", new TextEncoder().encode(credential));
  return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

export async function rememberDevice(db: OfflineDb, credential: string, device: RegisteredDevice): Promise<void> {
  const value: CredentialStore = { fingerprint: await fingerprintOf(credential), storeId: device.storeId, name: device.name };
  await db.meta.put({ key: META_KEYS.credentialStore, value });
}

async function rememberedDevice(db: OfflineDb, credential: string): Promise<CredentialStore | null> {
  const known = await readMeta<CredentialStore>(db, META_KEYS.credentialStore);
  return known?.fingerprint === (await fingerprintOf(credential)) ? known : null;
}

// The credential's store, or null when it is unknown to the server or cannot be learnt now. A
// credential the server no longer knows is forgotten here too, so the next start asks again.
export async function resolveCredentialStore(db: OfflineDb, credential: string, fetch: FetchDevice = fetchDevice): Promise<string | null> {
  try {
    const device = await fetch(credential);
    await rememberDevice(db, credential, device);
    return device.storeId;
  } catch (error) {
    if (error instanceof ApiError && error.status === 401) {
      if (await rememberedDevice(db, credential)) await db.meta.delete(META_KEYS.credentialStore);
      return null;
    }
    return (await rememberedDevice(db, credential))?.storeId ?? null;
  }
}

// The store the server last confirmed for this credential, without asking it; null when none.
export async function rememberedCredentialStore(db: OfflineDb, credential: string): Promise<string | null> {
  return (await rememberedDevice(db, credential))?.storeId ?? null;
}

// This computer's name in the store, as it was registered; null without a credential or before
// the server has named it here.
export async function deviceName(): Promise<string | null> {
  const credential = await getDeviceCredential();
  if (credential === null) return null;
  try {
    return (await rememberedDevice(await openOfflineDb(), credential))?.name ?? null;
  } catch {
    return null;
  }
}
