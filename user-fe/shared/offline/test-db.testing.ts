// A database of its own for every test, over a fresh in-memory IndexedDB.

import { IDBFactory, IDBKeyRange } from "fake-indexeddb";
import { OfflineDb } from "./db";

export function freshFactory() {
  return { indexedDB: new IDBFactory(), IDBKeyRange };
}

export function freshOfflineDb(): OfflineDb {
  return new OfflineDb(freshFactory());
}
