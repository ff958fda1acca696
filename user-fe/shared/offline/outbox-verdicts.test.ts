// The push's verdicts wait beside their records until the pull folds them in; until then every
// reader of the queue sees each record with its verdict.
import { describe, expect, it } from "vitest";
import type { OfflineDb } from "./db";
import { localDeltas } from "./local-deltas";
import { enqueueSale, listRecentOutbox, outboxSummary } from "./outbox";
import { OutboxType } from "./outbox-record";
import { readOutboxRecord } from "./outbox-verdicts";
import { unreflectedCommands } from "./store-commands";
import { SyncEngine, type OutboxCommand, type PushResult, type SyncTransport } from "./sync-engine";
import { freshOfflineDb } from "./test-db.testing";

const saleOf = (id: string) => ({ storeId: "store-1", operatorUserId: "u", payload: { id, items: [{ productId: "p1", quantity: 1 }] }, summary: { label: "1 item", total: 10 } });

// Answers each command as its sale's id says: "rejected-…" is refused, anything else accepted.
function server(answer: (command: OutboxCommand) => PushResult = judge) {
  const batches: OutboxCommand[][] = [];
  const transport: SyncTransport = {
    push: async (commands) => {
      batches.push(commands);
      return { results: commands.map(answer) };
    },
    pull: async () => ({ upserts: [], deletes: [], cursor: "c", more: false }),
  };
  return { batches, transport };
}

function judge(command: OutboxCommand): PushResult {
  return String(command.payload.id).startsWith("rejected")
    ? { id: command.id, status: "rejected", reason: "product_not_found" }
    : { id: command.id, status: "accepted", result: { saleId: command.payload.id } };
}

async function engineOver(db: OfflineDb, transport: SyncTransport) {
  const engine = new SyncEngine(db, transport);
  await engine.bindStore("store-1");
  return engine;
}

const storedStates = async (db: OfflineDb) => (await db.outbox.orderBy("seq").toArray()).map((record) => record.state);

describe("verdicts not yet folded into the queue", () => {
  it("every reader sees each record with its verdict, and the pull folds them in", async () => {
    const db = freshOfflineDb();
    const { transport } = server();
    const engine = await engineOver(db, transport);
    const accepted = await enqueueSale(db, saleOf("sale-1"));
    const rejected = await enqueueSale(db, saleOf("rejected-1"));
    await engine.pullAll();
    expect((await localDeltas(db)).deltas.get("p1")).toBe(-2);

    expect(await engine.pushAll()).toEqual({ sent: 1, rejected: 1 });
    expect(await storedStates(db)).toEqual(["pending", "pending"]);
    expect(await db.outboxVerdicts.count()).toBe(2);

    expect(await outboxSummary(db, "store-1")).toEqual({ pending: 0, rejected: 1, oldestPendingAt: null });
    expect((await listRecentOutbox(db)).map((record) => [record.payload.id, record.state])).toEqual([["rejected-1", "rejected"], ["sale-1", "acked"]]);
    expect(await readOutboxRecord(db, rejected.id)).toMatchObject({ state: "rejected", reason: "product_not_found", attempts: 1 });
    expect((await unreflectedCommands(db, [OutboxType.SALE_CREATE])).map((record) => record.id)).toEqual([accepted.id]);
    // The refused sale no longer comes off the stock; the accepted one does until a pull shows it.
    expect((await localDeltas(db)).deltas.get("p1")).toBe(-1);
    // The same sale confirmed again finds its record, answered.
    expect(await enqueueSale(db, saleOf("sale-1"))).toMatchObject({ id: accepted.id, state: "acked", result: { saleId: "sale-1" } });

    await engine.pullAll();
    expect(await storedStates(db)).toEqual(["settled", "rejected"]);
    expect(await db.outboxVerdicts.count()).toBe(0);
    expect(await db.outbox.get(accepted.id)).toMatchObject({ attempts: 1, lastError: null, result: { saleId: "sale-1" } });
    expect(await db.outbox.get(rejected.id)).toMatchObject({ attempts: 1, reason: "product_not_found" });
    expect((await localDeltas(db)).deltas.get("p1")).toBeUndefined();
  });

  it("a push before any pull sends none of the records already answered, however many come first", async () => {
    for (const [answered, later] of [[1, 1], [120, 30]] as const) {
      const db = freshOfflineDb();
      const { batches, transport } = server();
      const engine = await engineOver(db, transport);
      for (let index = 0; index < answered; index += 1) await enqueueSale(db, saleOf(`sale-${index}`));
      await engine.pushAll();
      const queued = [];
      for (let index = 0; index < later; index += 1) queued.push((await enqueueSale(db, saleOf(`later-${index}`))).id);
      batches.length = 0;
      expect(await engine.pushAll(), `${answered} answered`).toEqual({ sent: later, rejected: 0 });
      expect(batches.map((batch) => batch.map((command) => command.id)), `${answered} answered`).toEqual([queued]);
    }
  });

  it("another tab's late answer leaves each verdict that came first, folded or not, and records the others", async () => {
    for (const folded of [false, true]) {
      const db = freshOfflineDb();
      let answerLate!: () => void;
      const held = new Promise<void>((resolve) => (answerLate = resolve));
      const answered = await enqueueSale(db, saleOf("sale-1"));
      const retried = await enqueueSale(db, saleOf("sale-2"));
      // The first tab's server answers one of the two and asks for the other again.
      const first = await engineOver(db, server((command) => (command.id === answered.id ? judge(command) : { id: command.id, status: "retry" })).transport);
      const lateTab = new SyncEngine(db, {
        ...server().transport,
        push: async (commands) => {
          await held;
          return { results: commands.map((command) => ({ id: command.id, status: "rejected", reason: "out_of_order" })) };
        },
      });

      const latePush = lateTab.pushAll();
      await first.pushAll();
      if (folded) await first.pullAll();
      answerLate();
      expect(await latePush, `folded: ${folded}`).toEqual({ sent: 0, rejected: 1 });
      expect(await readOutboxRecord(db, answered.id), `folded: ${folded}`).toMatchObject({ state: folded ? "settled" : "acked", reason: null });
      expect(await readOutboxRecord(db, retried.id), `folded: ${folded}`).toMatchObject({ state: "rejected", reason: "out_of_order" });
    }
  });

  it("a verdict beside a record no longer pending says nothing, and the next fold drops it", async () => {
    const db = freshOfflineDb();
    const engine = await engineOver(db, server().transport);
    const record = await enqueueSale(db, saleOf("sale-1"));
    await db.outbox.update(record.id, { state: "settled", ackedAt: "2026-01-01T00:00:00.000Z" });
    await db.outboxVerdicts.add({ id: record.id, state: "rejected", attempts: 1, lastError: null, ackedAt: "2026-01-02T00:00:00.000Z", result: null, flags: [], reason: "out_of_order", unansweredAt: null });

    expect(await readOutboxRecord(db, record.id)).toMatchObject({ state: "settled", reason: null });
    expect(await outboxSummary(db, "store-1")).toMatchObject({ pending: 0, rejected: 0 });
    await engine.pullAll();
    expect(await db.outboxVerdicts.count()).toBe(0);
    expect(await db.outbox.get(record.id)).toMatchObject({ state: "settled", ackedAt: "2026-01-01T00:00:00.000Z" });
  });
});
