// A database of its own for every test, over a fresh in-memory IndexedDB.

import { IDBFactory, IDBKeyRange } from "fake-indexeddb";
import { OfflineDb } from "./db";

export function freshFactory() {
  return { indexedDB: new IDBFactory(), IDBKeyRange };
}

export function freshOfflineDb(): OfflineDb {
  return new OfflineDb(freshFactory());
}

// A database whose copy belongs to a store, as the engine leaves it after binding.
export async function boundOfflineDb(storeId: string): Promise<OfflineDb> {
  const db = freshOfflineDb();
  await db.meta.put({ key: "storeId", value: storeId });
  return db;
}
