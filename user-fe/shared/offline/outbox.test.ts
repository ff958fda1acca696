import { afterEach, describe, expect, it, vi } from "vitest";
import { computeLocalDeltas } from "./local-deltas";
import { META_KEYS, pulledAtKey } from "./meta";
import { enqueueCommand, enqueueSale, listRecentOutbox, nextSeq, outboxSummary, purgeSettled, recordCustomerOffline } from "./outbox";
import type { OutboxRecord } from "./outbox-record";
import { boundOfflineDb, freshOfflineDb } from "./test-db.testing";
import { uuidV7 } from "./uuid";

const DAY = 86_400_000;
const summary = { label: "1 item", total: 10 };
const sale = (items: Array<{ productId: string; quantity: number; itemId?: string }>) => ({
  storeId: "store-1",
  operatorUserId: "user-1",
  payload: { items, payments: [] },
  summary,
});

afterEach(() => vi.useRealTimers());

describe("uuidV7", () => {
  it("two made in one millisecond share the time, carry version and variant, and differ", () => {
    const at = Date.UTC(2026, 0, 2, 3, 4, 5, 6);
    const a = uuidV7(at);
    const b = uuidV7(at);
    expect(a).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-7[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(a.replace(/-/g, "").slice(0, 12)).toBe(at.toString(16).padStart(12, "0"));
    expect(b.replace(/-/g, "").slice(0, 12)).toBe(a.replace(/-/g, "").slice(0, 12));
    expect(a).not.toBe(b);
  });
});

describe("nextSeq and enqueueCommand", () => {
  it("follows the clock, and a lastSeq in the future is continued by one", async () => {
    const db = freshOfflineDb();
    const now = Date.now();
    const first = await nextSeq(db);
    expect(first).toBeGreaterThanOrEqual(now);
    await db.meta.put({ key: META_KEYS.lastSeq, value: now + 10 * DAY });
    expect(await nextSeq(db)).toBe(now + 10 * DAY + 1);
    const record = await enqueueSale(db, sale([]));
    expect(record.seq).toBe(now + 10 * DAY + 2);
  });

  it("writes a pending record with empty bookkeeping, strictly ordered when made at once", async () => {
    const db = freshOfflineDb();
    const records = await Promise.all(Array.from({ length: 5 }, () => enqueueCommand(db, { ...sale([]), type: "sale.create", occurredAt: "2026-01-01T10:00:00.000Z" })));
    expect(new Set(records.map((record) => record.seq)).size).toBe(5);
    expect(records[0]).toMatchObject({
      state: "pending",
      attempts: 0,
      lastError: null,
      ackedAt: null,
      result: null,
      flags: [],
      reason: null,
      occurredAt: "2026-01-01T10:00:00.000Z",
      storeId: "store-1",
    });
    expect((await listRecentOutbox(db)).map((record) => record.seq)).toEqual(records.map((record) => record.seq).sort((a, b) => b - a));
  });
});

describe("recordCustomerOffline", () => {
  const input = (document: string | null, name = " Rita Alves ", type: "PF" | "PJ" = "PF") => ({
    storeId: "store-1",
    operatorUserId: "user-1",
    payload: { type, name, document, phone: "(11) 98888-7777", email: " rita@x.test " },
  });

  it("a known CPF returns the customer already in the copy and records nothing", async () => {
    const db = freshOfflineDb();
    await db.customers.put({ id: "cust-1", type: "PF", name: "João", document: "52998224725", phone: null, email: "", active: true });
    const found = await recordCustomerOffline(db, input("529.982.247-25"));
    expect(found.id).toBe("cust-1");
    expect(await db.outbox.count()).toBe(0);
  });

  it("a new customer is stored cleaned, with its command, and without a document always new", async () => {
    const db = freshOfflineDb();
    const created = await recordCustomerOffline(db, input("111.444.777-35"));
    expect(created).toMatchObject({ name: "Rita Alves", document: "11144477735", phone: "11988887777", email: "rita@x.test", active: true });
    const [command] = await db.outbox.toArray();
    expect(command).toMatchObject({ type: "customer.create", summary: { label: "Rita Alves", total: null } });
    expect(command!.payload).toMatchObject({ id: created.id, document: "11144477735" });

    const a = await recordCustomerOffline(db, input(null));
    const b = await recordCustomerOffline(db, input(""));
    expect(a.id).not.toBe(b.id);
    expect(a.document).toBeNull();
    expect(await db.outbox.count()).toBe(3);
  });

  it("a company keeps the letters of its CNPJ, upper-cased", async () => {
    const db = freshOfflineDb();
    const created = await recordCustomerOffline(db, input("12.abc.345/01de-35", "Nova Ltda", "PJ"));
    expect(created.document).toBe("12ABC34501DE35");
    expect((await db.outbox.toArray())[0]!.payload).toMatchObject({ document: "12ABC34501DE35" });
  });
});

describe("outboxSummary and purgeSettled", () => {
  it("counts pending and rejected per store, with the oldest pending time", async () => {
    const db = freshOfflineDb();
    expect(await outboxSummary(db, "store-1")).toEqual({ pending: 0, rejected: 0, oldestPendingAt: null });
    await enqueueSale(db, { ...sale([]), occurredAt: "2026-01-02T00:00:00.000Z" });
    await enqueueSale(db, { ...sale([]), occurredAt: "2026-01-01T00:00:00.000Z" });
    await enqueueSale(db, { ...sale([]), storeId: "store-2", occurredAt: "2025-12-01T00:00:00.000Z" });
    const rejected = await enqueueSale(db, sale([]));
    await db.outbox.update(rejected.id, { state: "rejected" });
    expect(await outboxSummary(db, "store-1")).toEqual({ pending: 2, rejected: 1, oldestPendingAt: "2026-01-01T00:00:00.000Z" });
    expect(await outboxSummary(db, null)).toEqual({ pending: 3, rejected: 1, oldestPendingAt: "2025-12-01T00:00:00.000Z" });
  });

  it("deletes settled records acknowledged more than 7 days ago only", async () => {
    const db = freshOfflineDb();
    const now = new Date("2026-03-10T12:00:00.000Z");
    const at = (days: number) => new Date(now.getTime() - days * DAY).toISOString();
    const cases: Array<[string, Partial<OutboxRecord>, boolean]> = [
      ["settled 6 days ago", { state: "settled", ackedAt: at(6) }, true],
      ["settled 8 days ago", { state: "settled", ackedAt: at(8) }, false],
      ["settled without ackedAt, created 8 days ago", { state: "settled", ackedAt: null, createdAt: at(8) }, false],
      ["acked 8 days ago", { state: "acked", ackedAt: at(8) }, true],
    ];
    const ids: string[] = [];
    for (const [, change] of cases) {
      const record = await enqueueSale(db, sale([]));
      await db.outbox.update(record.id, change);
      ids.push(record.id);
    }
    await purgeSettled(db, now);
    for (const [index, [name, , kept]] of cases.entries()) expect(Boolean(await db.outbox.get(ids[index]!)), name).toBe(kept);
  });
});

describe("computeLocalDeltas", () => {
  async function withSale(state: OutboxRecord["state"], ackedAt: string | null = null) {
    const db = await boundOfflineDb("store-1");
    const record = await enqueueSale(db, sale([{ productId: "p1", quantity: 1, itemId: "u1" }]));
    await db.outbox.update(record.id, { state, ackedAt });
    return db;
  }

  it("a pending sale, and an acknowledged one until settled, lower stock and take the unit; others do not", async () => {
    const cases: Array<[OutboxRecord["state"], boolean]> = [
      ["pending", true],
      ["acked", true],
      ["settled", false],
      ["rejected", false],
    ];
    for (const [state, counts] of cases) {
      const deltas = await computeLocalDeltas(await withSale(state, state === "pending" ? null : "2026-01-01T10:00:00.000Z"));
      expect(deltas.deltas.get("p1"), state).toBe(counts ? -1 : undefined);
      expect(deltas.taken.has("u1"), state).toBe(counts);
    }
  });

  it("an acknowledged sale stops counting once a pull went through the collection after its verdict", async () => {
    const db = await withSale("acked", "2026-01-01T10:00:00.000Z");
    await db.meta.put({ key: pulledAtKey("products"), value: "2026-01-01T10:00:01.000Z" });
    const deltas = await computeLocalDeltas(db);
    expect(deltas.deltas.get("p1")).toBeUndefined();
    expect(deltas.taken.has("u1")).toBe(true);
  });

  it("stock entries add quantities and units with the attribute names; exits take units", async () => {
    const db = await boundOfflineDb("s");
    await db.attributes.put({ id: "imei", name: "IMEI", capturePoint: "INVENTORY_ENTRY", scope: "global", categoryName: null });
    const entry = (type: string, items: unknown[]) =>
      enqueueCommand(db, { type: "inventoryMovement.create", storeId: "s", operatorUserId: "u", payload: { type, items }, summary });
    await entry("entrada", [
      { productId: "p1", quantity: 2, unitItems: [{ id: "n1", attributeValues: [{ attributeId: "imei", value: "3569" }] }, { id: "n2", attributeValues: [{ attributeId: "x", value: "?" }] }] },
    ]);
    await entry("saida", [{ productId: "p1", quantity: 1, itemIds: ["old"] }]);
    await entry("ajuste", [{ productId: "p2", quantity: 3 }]);
    const deltas = await computeLocalDeltas(db);
    expect(Object.fromEntries(deltas.deltas)).toEqual({ p1: 1, p2: 3 });
    expect([...deltas.taken]).toEqual(["old"]);
    expect(deltas.added).toEqual([
      { id: "n1", productId: "p1", status: "available", attributes: [{ attributeId: "imei", name: "IMEI", value: "3569" }] },
      { id: "n2", productId: "p1", status: "available", attributes: [{ attributeId: "x", name: "", value: "?" }] },
    ]);
  });
});
