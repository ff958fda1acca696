// The commands whose effect the local copy does not show yet, of the store the copy belongs to.
// The outbox keeps other stores' commands after a change of store; they say nothing of this copy.

import type { OfflineDb } from "./db";
import { boundStoreId } from "./meta";
import type { OutboxRecord } from "./outbox-record";

export async function unreflectedCommands(db: OfflineDb, types: readonly string[]): Promise<OutboxRecord[]> {
  const storeId = await boundStoreId(db);
  if (storeId === null) return [];
  return (await db.outbox.where("state").anyOf("pending", "acked").toArray())
    .filter((record) => record.storeId === storeId && types.includes(record.type))
    .sort((a, b) => a.seq - b.seq);
}
