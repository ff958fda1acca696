// Moves data between the offline database and the server: push sends the bound store's pending
// commands in sequence order and records each verdict; pull fetches seven collections page by
// page under resumable cursors.

import type { BulkError } from "dexie";
import type { OfflineDb } from "./db";
import { boundStoreId, cursorKey, META_KEYS, pulledAtKey, readMeta, ROW_PULLED_AT } from "./meta";
import { appliedBy, LAST_ERROR_MAX, RETRY, type OutboxRecord } from "./outbox-record";
import { foldVerdicts, verdictOf } from "./outbox-verdicts";

export const SYNC_COLLECTIONS = ["config", "people", "cashSessions", "products", "productItems", "customers", "attributes"] as const;
export type SyncCollection = (typeof SYNC_COLLECTIONS)[number];

const PUSH_BATCH_SIZE = 50;
const MAX_PUSH_BATCHES = 1000;
export const MAX_PULL_PAGES = 1000;

export interface OutboxCommand {
  id: string;
  seq: number;
  type: string;
  occurredAt: string;
  operatorUserId: string;
  payload: Record<string, unknown>;
}

export interface PushResult {
  id: string;
  status: string;
  result?: Record<string, unknown> | null;
  flags?: string[] | null;
  reason?: string | null;
}

export interface PullPage {
  upserts: Array<{ id: string; [field: string]: unknown }>;
  deletes: string[];
  cursor: string | null;
  more: boolean;
}

export interface SyncTransport {
  push(commands: OutboxCommand[]): Promise<{ results: PushResult[] }>;
  pull(collection: SyncCollection, cursor: string | null): Promise<PullPage>;
}

export interface SyncStatus {
  storeId: string | null;
  snapshotDone: boolean;
  lastSyncAt: string | null;
  counts: { products: number; productItems: number; customers: number; people: number };
}

export interface PullProgress {
  collection: SyncCollection;
  rows: number;
  finished: number;
}

export type ProgressListener = (progress: PullProgress) => void;

// The collections whose copy the counter's stock is read from, together with the queue.
const STOCK_COLLECTIONS: readonly string[] = ["products", "productItems"];

export interface PullOptions {
  // Run once, before the first collection that carries stock is pulled: the server has answered
  // this run's pulls so far, so a push that went unanswered can be asked again now, and the copy
  // of the stock then comes after its verdict rather than before it.
  beforeStock?: () => Promise<void>;
}

export interface PushCounts {
  sent: number;
  rejected: number;
}

const COPY_TABLES = ["products", "productItems", "customers", "people", "config", "cashSessions", "attributes"] as const;

const toCommand = (record: OutboxRecord): OutboxCommand => ({
  id: record.id,
  seq: record.seq,
  type: record.type,
  occurredAt: record.occurredAt,
  operatorUserId: record.operatorUserId,
  payload: record.payload,
});

const pendingRange = (db: OfflineDb, storeId: string, fromSeq: number, toSeq: number, includeFrom: boolean) =>
  db.outbox.where("[state+storeId+seq]").between(["pending", storeId, fromSeq], ["pending", storeId, toSeq], includeFrom, true);

// A store's pending records in sequence order, each batch read while the one before it is on the
// wire. A record queued after a read has a later seq than any read, so the next read takes it in.
// A record stored as pending whose verdict came in an earlier run, not yet folded into it, is not
// pending any more, and is read past; the verdicts of this run are of records already read.
// (Another tab's answers meanwhile may send a record again: the server answers a repeat
// "duplicate", and the verdict that came first stands.)
class PendingQueue {
  private held: OutboxRecord[] = [];
  private lastSeq = -Infinity;
  private ahead: Promise<void> | null = null;
  private answeredBefore: Set<string> | null = null;

  constructor(
    private readonly db: OfflineDb,
    private readonly storeId: string,
  ) {}

  async next(): Promise<OutboxRecord[]> {
    if (this.held.length < PUSH_BATCH_SIZE && this.ahead) await this.ahead;
    // A read ahead may have gone before records queued while the last batch was on the wire.
    if (this.held.length < PUSH_BATCH_SIZE) await this.read();
    const batch = this.held.splice(0, PUSH_BATCH_SIZE);
    if (this.held.length < PUSH_BATCH_SIZE) this.readAhead();
    return batch;
  }

  // While the batch is on the wire. It reads the outbox alone, which the verdicts' write does not
  // take, so neither waits for the other. One batch at a time: the database serves one request at
  // a time, and a read of several batches that outlasts the request holds back the verdicts' write
  // behind it (by some 40 ms on a busy machine, where a batch's write takes some 12).
  private readAhead(): void {
    const ahead = this.read().finally(() => {
      if (this.ahead === ahead) this.ahead = null;
    });
    // Awaited by the next call, if there is one; a run that ends first leaves it unread.
    ahead.catch(() => {});
    this.ahead = ahead;
  }

  // Until a whole batch is held or the pending records run out: a read may hold fewer than it read,
  // when records answered in an earlier run come first.
  private async read(): Promise<void> {
    for (;;) {
      const read = await this.readOnce();
      this.take(read);
      if (read.length < PUSH_BATCH_SIZE || this.held.length >= PUSH_BATCH_SIZE) return;
    }
  }

  private async readOnce(): Promise<OutboxRecord[]> {
    const db = this.db;
    const pending = () => pendingRange(db, this.storeId, this.lastSeq, Infinity, false).limit(PUSH_BATCH_SIZE).toArray();
    if (this.answeredBefore !== null) return pending();
    const [read, answered] = await db.transaction("r", db.outbox, db.outboxVerdicts, async () =>
      [await pending(), new Set(await db.outboxVerdicts.toCollection().primaryKeys())] as const,
    );
    this.answeredBefore = answered;
    return read;
  }

  private take(read: OutboxRecord[]): void {
    if (read.length > 0) this.lastSeq = read[read.length - 1]!.seq;
    const answered = this.answeredBefore!;
    this.held.push(...read.filter((record) => !answered.has(record.id)));
  }
}

const pendingKeysBetween = (db: OfflineDb, storeId: string, fromSeq: number, toSeq: number): Promise<string[]> =>
  pendingRange(db, storeId, fromSeq, toSeq, true).primaryKeys();

// By name: the counter's first load must not take in Dexie for its error class.
const isBulkError = (error: unknown): error is BulkError => error instanceof Error && error.name === "BulkError";

const messageOf = (error: unknown): string => (error instanceof Error ? error.message : String(error));

// The transitions of one pushed record, given what the server answered for it.
function applyVerdict(record: OutboxRecord, answer: PushResult | undefined, now: string): OutboxRecord {
  const attempts = record.attempts + 1;
  if (answer === undefined || answer.status === RETRY) return { ...record, attempts, lastError: RETRY };
  const result = answer.result ?? null;
  const flags = answer.flags ?? [];
  const reason = answer.reason ?? null;
  const rejected = answer.status === "rejected" || (answer.status === "duplicate" && result === null && reason !== null);
  // A rejected record keeps the server's reason and flags, so people can see why.
  if (rejected) return { ...record, state: "rejected", attempts, lastError: null, ackedAt: now, result, flags, reason };
  // A duplicate was applied by an earlier push; any other acceptance by this one.
  const unansweredAt = answer.status === "duplicate" ? (record.unansweredAt ?? null) : null;
  return { ...record, state: "acked", attempts, lastError: null, ackedAt: now, result, flags, reason, unansweredAt };
}

export class SyncEngine {
  running: Promise<number> | null = null;
  pushing: Promise<PushCounts> | null = null;

  constructor(
    readonly db: OfflineDb,
    readonly transport: SyncTransport,
  ) {}

  // A new store starts over: its copy, the snapshot flag and the cursors. The outbox and the
  // operators stay, and so does the sequence.
  async bindStore(storeId: string): Promise<void> {
    const db = this.db;
    await db.transaction("rw", [...COPY_TABLES.map((name) => db.table(name)), db.meta], async () => {
      if ((await boundStoreId(db)) === storeId) return;
      const kept = (await db.meta.bulkGet([META_KEYS.lastSeq, META_KEYS.credentialStore])).filter((record) => record !== undefined);
      await Promise.all([...COPY_TABLES.map((name) => db.table(name).clear()), db.meta.clear()]);
      await db.meta.put({ key: META_KEYS.storeId, value: storeId });
      if (kept.length > 0) await db.meta.bulkPut(kept);
    });
  }

  pushAll(): Promise<PushCounts> {
    if (this.pushing) return this.pushing;
    const run = this.runPush().finally(() => {
      if (this.pushing === run) this.pushing = null;
    });
    this.pushing = run;
    return run;
  }

  async runPush(): Promise<PushCounts> {
    const counts: PushCounts = { sent: 0, rejected: 0 };
    const storeId = await boundStoreId(this.db);
    if (storeId === null) return counts;
    // Each batch is read ahead, while the one before is on the wire; it still goes out only once
    // the verdicts of the one before are written.
    const queue = new PendingQueue(this.db, storeId);
    let batch = await queue.next();
    for (let batchNumber = 0; batchNumber < MAX_PUSH_BATCHES && batch.length > 0; batchNumber += 1) {
      let answer: { results: PushResult[] };
      try {
        answer = await this.transport.push(batch.map(toCommand));
      } catch (error) {
        await this.noteFailure(batch, error);
        throw error;
      }
      const verdict = await this.recordVerdicts(batch, answer);
      counts.sent += verdict.sent;
      counts.rejected += verdict.rejected;
      if (verdict.mustStop) break;
      batch = await queue.next();
    }
    return counts;
  }

  // The batch's verdicts are durable before the push goes on. The records sent are already in
  // memory: an answered record's verdict is added beside it (folded into it by the pull), one to
  // try again is written into the record itself.
  async recordVerdicts(batch: OutboxRecord[], answer: { results: PushResult[] }): Promise<PushCounts & { mustStop: boolean }> {
    const db = this.db;
    const byId = new Map((answer?.results ?? []).map((result) => [result.id, result]));
    const now = new Date().toISOString();
    const verdicts = batch.map((record) => applyVerdict(record, byId.get(record.id), now));
    const answered = verdicts.filter((next) => next.state !== "pending");
    const retries = verdicts.filter((next) => next.state === "pending");
    // Another tab may have pushed the same records and had them settled by a pull meanwhile: its
    // verdict stands, and this late answer must not turn a record back. Which of them are still
    // pending is in the index's keys alone; their values need not be read.
    const stillPending = async () => new Set(await pendingKeysBetween(db, batch[0]!.storeId, batch[0]!.seq, batch[batch.length - 1]!.seq));
    // A verdict already there came first, from another tab: it stands, and this one is not
    // counted again.
    const added = new Set(answered.map((next) => next.id));
    const addVerdicts = () =>
      db.outboxVerdicts.bulkAdd(answered.map(verdictOf)).catch((error: unknown) => {
        if (!isBulkError(error)) throw error;
        for (const position of Object.keys(error.failuresByPos)) added.delete(answered[Number(position)]!.id);
      });
    let pending: Set<string>;
    if (retries.length === 0) {
      // A verdict beside a record no longer pending says nothing, so the verdicts need not wait
      // for the check, which only keeps such records out of the counts.
      [pending] = await Promise.all([db.transaction("r", db.outbox, stillPending), db.transaction("rw", db.outboxVerdicts, addVerdicts)]);
    } else {
      pending = await db.transaction("rw", db.outbox, db.outboxVerdicts, async () => {
        const keys = await stillPending();
        await addVerdicts();
        const retried = retries.filter((next) => keys.has(next.id));
        if (retried.length > 0) await db.outbox.bulkPut(retried);
        return keys;
      });
    }
    const outcome = { sent: 0, rejected: 0, mustStop: retries.length > 0 };
    for (const next of answered) {
      if (!added.has(next.id) || !pending.has(next.id)) continue;
      if (next.state === "rejected") outcome.rejected += 1;
      else outcome.sent += 1;
    }
    return outcome;
  }

  async noteFailure(records: OutboxRecord[], error: unknown): Promise<void> {
    const lastError = messageOf(error).slice(0, LAST_ERROR_MAX);
    const unansweredAt = new Date().toISOString();
    await this.db.transaction("rw", this.db.outbox, async () => {
      for (const record of records) {
        const stored = await this.db.outbox.get(record.id);
        if (stored?.state === "pending") await this.db.outbox.put({ ...stored, attempts: stored.attempts + 1, lastError, unansweredAt });
      }
    });
  }

  pullAll(onProgress?: ProgressListener, options: PullOptions = {}): Promise<number> {
    if (this.running) return this.running;
    const run = this.run(onProgress, options).finally(() => {
      if (this.running === run) this.running = null;
    });
    this.running = run;
    return run;
  }

  async run(onProgress?: ProgressListener, { beforeStock }: PullOptions = {}): Promise<number> {
    const db = this.db;
    const startedAt = new Date().toISOString();
    let rows = 0;
    let finished = 0;
    let stockReached = false;
    for (const collection of SYNC_COLLECTIONS) {
      if (!stockReached && STOCK_COLLECTIONS.includes(collection)) {
        stockReached = true;
        await beforeStock?.();
      }
      // Each collection's copy reflects whatever the server had applied when its own pull
      // began, which may be later than the run's start when a push was answered meanwhile.
      const collectionStartedAt = new Date().toISOString();
      const table = db.table(collection);
      let cursor = (await readMeta<string>(db, cursorKey(collection))) ?? null;
      let complete = false;
      for (let pageNumber = 0; pageNumber < MAX_PULL_PAGES && !complete; pageNumber += 1) {
        const page = await this.transport.pull(collection, cursor);
        const upserts = page.upserts ?? [];
        const deletes = page.deletes ?? [];
        const last = !page.more;
        // A product row carries the start of the pull that wrote it: with the catalogue in several
        // pages, the rows of the earlier ones already reflect what the server had applied then,
        // before the collection's pull time moves with the last page (see local-deltas.ts).
        const written = collection === "products" ? upserts.map((row) => ({ ...(row as object), [ROW_PULLED_AT]: collectionStartedAt })) : upserts;
        await db.transaction("rw", table, db.meta, async () => {
          if (written.length > 0) await table.bulkPut(written);
          if (deletes.length > 0) await table.bulkDelete(deletes);
          await db.meta.put({ key: cursorKey(collection), value: page.cursor });
          // With the last page, in its own transaction: a reader never sees the new copy beside
          // the old pull time, which would take the commands it already holds off it again.
          if (last) await db.meta.put({ key: pulledAtKey(collection), value: collectionStartedAt });
        });
        cursor = page.cursor;
        rows += upserts.length + deletes.length;
        onProgress?.({ collection, rows, finished });
        complete = last;
      }
      // Still more after the page limit: the run ends here with its cursors kept, so the next
      // cycle goes on from them; the copy is not complete and must not be taken as such.
      if (!complete) return rows;
      finished += 1;
      onProgress?.({ collection, rows, finished });
    }
    // A record the server had applied before this run began is in the copy now: settled.
    const inCopy = (record: OutboxRecord) => {
      const applied = appliedBy(record);
      return applied === null || applied <= startedAt;
    };
    await db.transaction("rw", db.meta, db.outbox, db.outboxVerdicts, async () => {
      await db.meta.put({ key: META_KEYS.snapshotDone, value: true });
      await db.meta.put({ key: META_KEYS.lastSyncAt, value: new Date().toISOString() });
      await db.outbox.where("state").equals("acked").filter(inCopy).modify({ state: "settled" });
      await foldVerdicts(db, (record) => (record.state === "acked" && inCopy(record) ? { ...record, state: "settled" } : record));
    });
    return rows;
  }

  async status(): Promise<SyncStatus> {
    const db = this.db;
    const [storeId, snapshotDone, lastSyncAt, products, productItems, customers, people] = await Promise.all([
      boundStoreId(db),
      readMeta<unknown>(db, META_KEYS.snapshotDone),
      readMeta<unknown>(db, META_KEYS.lastSyncAt),
      db.products.count(),
      db.productItems.count(),
      db.customers.count(),
      db.people.count(),
    ]);
    return {
      storeId,
      snapshotDone: snapshotDone === true,
      lastSyncAt: typeof lastSyncAt === "string" ? lastSyncAt : null,
      counts: { products, productItems, customers, people },
    };
  }
}
