// Bookkeeping keys of the meta table, one record per key.

import type { OfflineDb } from "./db";

export const META_KEYS = {
  storeId: "storeId",
  lastSeq: "lastSeq",
  snapshotDone: "snapshotDone",
  lastSyncAt: "lastSyncAt",
  // The store of this computer's device credential; kept across store changes, like lastSeq.
  credentialStore: "credentialStore",
} as const;

export const cursorKey = (collection: string): string => "cursor:" + collection;

export async function readMeta<T>(db: OfflineDb, key: string): Promise<T | undefined> {
  return (await db.meta.get(key))?.value as T | undefined;
}

export async function boundStoreId(db: OfflineDb): Promise<string | null> {
  const value = await readMeta<unknown>(db, META_KEYS.storeId);
  return typeof value === "string" && value !== "" ? value : null;
}

// The start of the last pull run that went through a whole collection: an acknowledged command
// whose verdict came before it is already in that collection's copy, even when the run stopped
// later and could not settle it.
export const pulledAtKey = (collection: string): string => "pulledAt:" + collection;
// The same for one product row, written with the row (a catalogue pulled in several pages).
export const ROW_PULLED_AT = "pulledAt";
