// Writing and reading the outbox. A record and its sequence number are made in one transaction,
// so two recordings in quick succession never share or reverse their order.

import { cnpjCharacters } from "@/shared/format";
import type { OfflineDb } from "./db";
import { META_KEYS, readMeta } from "./meta";
import { OutboxType, type OutboxRecord, type OutboxSummary, type OutboxSummaryLabel } from "./outbox-record";
import { withVerdict, withVerdicts } from "./outbox-verdicts";
import type { OfflineCustomer } from "./records";
import { uuidV7 } from "./uuid";

const SETTLED_KEPT_MS = 604_800_000;
const RECENT_OUTBOX_LIMIT = 200;

// Grows strictly on this computer even when its clock is set back, and stays close to the time.
export async function nextSeq(db: OfflineDb): Promise<number> {
  return db.transaction("rw", db.meta, async () => {
    const last = await readMeta<number>(db, META_KEYS.lastSeq);
    const seq = Math.max((typeof last === "number" ? last : 0) + 1, Date.now());
    await db.meta.put({ key: META_KEYS.lastSeq, value: seq });
    return seq;
  });
}

export interface CommandInput {
  type: string;
  storeId: string;
  operatorUserId: string;
  payload: Record<string, unknown>;
  summary: OutboxSummaryLabel;
  occurredAt?: string;
}

function buildRecord(input: CommandInput, seq: number): OutboxRecord {
  const now = new Date().toISOString();
  return {
    id: uuidV7(),
    seq,
    type: input.type,
    occurredAt: input.occurredAt ?? now,
    operatorUserId: input.operatorUserId,
    payload: input.payload,
    storeId: input.storeId,
    state: "pending",
    createdAt: now,
    attempts: 0,
    lastError: null,
    ackedAt: null,
    result: null,
    flags: [],
    reason: null,
    summary: input.summary,
  };
}

export async function enqueueCommand(db: OfflineDb, input: CommandInput): Promise<OutboxRecord> {
  return db.transaction("rw", db.outbox, db.meta, async () => {
    const record = buildRecord(input, await nextSeq(db));
    await db.outbox.add(record);
    return record;
  });
}

// The sale record that already carries this sale id, if any (its verdict folded in).
export async function findQueuedSale(db: OfflineDb, saleId: string): Promise<OutboxRecord | undefined> {
  return db.transaction("r", db.outbox, db.outboxVerdicts, async () => {
    const existing = await db.outbox
      .where("payload.id")
      .equals(saleId)
      .filter((record) => record.type === OutboxType.SALE_CREATE)
      .first();
    return existing ? withVerdict(existing, await db.outboxVerdicts.get(existing.id)) : undefined;
  });
}

export interface QueuedSale {
  record: OutboxRecord;
  // The sale was already in the queue under its id: the record is the one written then, with the
  // payments chosen then, and nothing new was written.
  existed: boolean;
}

// A sale carries its own id: the same sale confirmed again (after a reload within the wait, or a
// retry) finds its record already written and is not queued a second time.
export async function enqueueSaleOnce(db: OfflineDb, input: Omit<CommandInput, "type">): Promise<QueuedSale> {
  const saleId = input.payload.id;
  return db.transaction("rw", db.outbox, db.outboxVerdicts, db.meta, async () => {
    if (typeof saleId === "string") {
      const existing = await findQueuedSale(db, saleId);
      if (existing) return { record: existing, existed: true };
    }
    const record = buildRecord({ ...input, type: OutboxType.SALE_CREATE }, await nextSeq(db));
    await db.outbox.add(record);
    return { record, existed: false };
  });
}

export async function enqueueSale(db: OfflineDb, input: Omit<CommandInput, "type">): Promise<OutboxRecord> {
  return (await enqueueSaleOnce(db, input)).record;
}

export interface CustomerPayload {
  type: OfflineCustomer["type"];
  name: string;
  document?: string | null;
  phone?: string | null;
  email?: string | null;
}

const digitsOrNull = (value: unknown): string | null => {
  const digits = typeof value === "string" ? value.replace(/\D/g, "") : "";
  return digits === "" ? null : digits;
};

// A company's CNPJ may carry letters in its first twelve positions; a CPF is digits only.
const documentOrNull = (type: CustomerPayload["type"], value: unknown): string | null => {
  if (type === "PF") return digitsOrNull(value);
  const characters = typeof value === "string" ? cnpjCharacters(value) : "";
  return characters === "" ? null : characters;
};

// The customer and its command are written together: a customer never exists here without the
// command that will create it on the server.
export async function recordCustomerOffline(
  db: OfflineDb,
  input: { storeId: string; operatorUserId: string; payload: CustomerPayload },
): Promise<OfflineCustomer> {
  return db.transaction("rw", db.outbox, db.meta, db.customers, async () => {
    const document = documentOrNull(input.payload.type, input.payload.document);
    if (document !== null) {
      const existing = await db.customers.where("document").equals(document).first();
      if (existing) return existing;
    }
    const name = String(input.payload.name ?? "").trim();
    const customer: OfflineCustomer = {
      id: uuidV7(),
      type: input.payload.type,
      name,
      document,
      phone: digitsOrNull(input.payload.phone),
      email: typeof input.payload.email === "string" ? input.payload.email.trim() : "",
      active: true,
    };
    await db.customers.put(customer);
    const record = buildRecord(
      {
        type: OutboxType.CUSTOMER_CREATE,
        storeId: input.storeId,
        operatorUserId: input.operatorUserId,
        payload: { ...input.payload, id: customer.id, document },
        summary: { label: name, total: null },
      },
      await nextSeq(db),
    );
    await db.outbox.add(record);
    return customer;
  });
}

export async function listRecentOutbox(db: OfflineDb, limit = RECENT_OUTBOX_LIMIT): Promise<OutboxRecord[]> {
  return db.transaction("r", db.outbox, db.outboxVerdicts, async () =>
    withVerdicts(db, await db.outbox.orderBy("seq").reverse().limit(limit).toArray()),
  );
}

export async function outboxSummary(db: OfflineDb, storeId: string | null): Promise<OutboxSummary> {
  const ofStore = (record: OutboxRecord) => storeId === null || record.storeId === storeId;
  const [stored, rejectedBefore] = await db.transaction("r", db.outbox, db.outboxVerdicts, async () => {
    const records = await db.outbox.where("state").equals("pending").toArray();
    return [await withVerdicts(db, records.filter(ofStore)), (await db.outbox.where("state").equals("rejected").toArray()).filter(ofStore)] as const;
  });
  const pending = stored.filter((record) => record.state === "pending");
  const rejected = [...rejectedBefore, ...stored.filter((record) => record.state === "rejected")];
  let oldestPendingAt: string | null = null;
  for (const record of pending) {
    if (oldestPendingAt === null || record.occurredAt < oldestPendingAt) oldestPendingAt = record.occurredAt;
  }
  return { pending: pending.length, rejected: rejected.length, oldestPendingAt };
}

export async function purgeSettled(db: OfflineDb, now: Date = new Date()): Promise<number> {
  const limit = now.getTime() - SETTLED_KEPT_MS;
  return db.outbox
    .where("state")
    .equals("settled")
    .filter((record) => Date.parse(record.ackedAt ?? record.createdAt) < limit)
    .delete();
}
