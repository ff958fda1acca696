// The push's answers, kept beside the queue until they are folded into it. Each batch's verdicts
// must be durable before the next batch goes, and adding rows to a table without indexes costs
// the database far less than rewriting the queued records in place, with their index entries.
// So the push adds a verdict per answered record here, and the pull's last transaction, which
// rewrites the acknowledged records anyway, folds them into the queue.
//
// Until then a record still stored as pending carries its verdict: every reader of the queue
// reads it through `withVerdicts`, and a verdict found beside a record that is no longer
// pending (another tab folded it first) says nothing.

import type { OfflineDb } from "./db";
import type { OutboxRecord, OutboxVerdict } from "./outbox-record";

export function verdictOf(record: OutboxRecord): OutboxVerdict {
  const { id, state, attempts, lastError, ackedAt, result, flags, reason } = record;
  return { id, state, attempts, lastError, ackedAt, result, flags, reason, unansweredAt: record.unansweredAt ?? null };
}

export function withVerdict(record: OutboxRecord, verdict: OutboxVerdict | undefined): OutboxRecord {
  return verdict !== undefined && record.state === "pending" ? { ...record, ...verdict } : record;
}

// The records as they stand with their verdicts. Only pending records can have one. Read inside
// the caller's transaction when it has one over both tables, so that a fold cannot come between.
export async function withVerdicts(db: OfflineDb, records: OutboxRecord[]): Promise<OutboxRecord[]> {
  const pending = records.filter((record) => record.state === "pending");
  if (pending.length === 0) return records;
  const found = await db.outboxVerdicts.bulkGet(pending.map((record) => record.id));
  const byId = new Map(found.filter((verdict) => verdict !== undefined).map((verdict) => [verdict.id, verdict]));
  if (byId.size === 0) return records;
  return records.map((record) => withVerdict(record, byId.get(record.id)));
}

export function readOutboxRecord(db: OfflineDb, id: string): Promise<OutboxRecord | undefined> {
  return db.transaction("r", db.outbox, db.outboxVerdicts, async () => {
    const record = await db.outbox.get(id);
    return record === undefined ? undefined : withVerdict(record, await db.outboxVerdicts.get(id));
  });
}

// Writes every verdict into its record, each record as `finish` leaves it, and empties the table.
// Runs inside a read-write transaction over the outbox and the verdicts.
export async function foldVerdicts(db: OfflineDb, finish: (record: OutboxRecord) => OutboxRecord): Promise<void> {
  const verdicts = await db.outboxVerdicts.toArray();
  if (verdicts.length === 0) return;
  const records = await db.outbox.bulkGet(verdicts.map((verdict) => verdict.id));
  const folded = records.flatMap((record, index) => (record?.state === "pending" ? [finish(withVerdict(record, verdicts[index]))] : []));
  if (folded.length > 0) await db.outbox.bulkPut(folded);
  await db.outboxVerdicts.clear();
}
