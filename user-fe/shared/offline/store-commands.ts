// The commands whose effect the local copy does not show yet, of the store the copy belongs to.
// The outbox keeps other stores' commands after a change of store; they say nothing of this copy.

import type { OfflineDb } from "./db";
import { boundStoreId } from "./meta";
import type { OutboxRecord } from "./outbox-record";
import { withVerdicts } from "./outbox-verdicts";

export async function unreflectedCommands(db: OfflineDb, types: readonly string[]): Promise<OutboxRecord[]> {
  const [storeId, records] = await db.transaction("r", [db.meta, db.outbox, db.outboxVerdicts], () =>
    Promise.all([boundStoreId(db), readUnreflected(db)]),
  );
  return ofStore(records, storeId, types);
}

// The pending and acknowledged records, for a caller that reads them inside its own transaction
// over the outbox and its verdicts.
export async function readUnreflected(db: OfflineDb): Promise<OutboxRecord[]> {
  const records = await withVerdicts(db, await db.outbox.where("state").anyOf("pending", "acked").toArray());
  return records.filter((record) => record.state !== "rejected");
}

export function ofStore(records: readonly OutboxRecord[], storeId: string | null, types: readonly string[]): OutboxRecord[] {
  if (storeId === null) return [];
  return records.filter((record) => record.storeId === storeId && types.includes(record.type)).sort((a, b) => a.seq - b.seq);
}
