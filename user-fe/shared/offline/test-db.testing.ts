// A database of its own for every test, over a fresh in-memory IndexedDB.

import { IDBFactory, IDBKeyRange } from "fake-indexeddb";
import { OfflineDb } from "./db";
import type { OutboxRecord } from "./outbox-record";
import { withVerdicts } from "./outbox-verdicts";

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

// Every record of the outbox as the interface sees it: with the verdicts not yet folded into it.
export function outboxAsSeen(db: OfflineDb): Promise<OutboxRecord[]> {
  return db.transaction("r", db.outbox, db.outboxVerdicts, async () => withVerdicts(db, await db.outbox.toArray()));
}
