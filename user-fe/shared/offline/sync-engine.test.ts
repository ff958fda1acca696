import { describe, expect, it } from "vitest";
import { computeLocalDeltas } from "./local-deltas";
import { META_KEYS } from "./meta";
import { enqueueCommand, enqueueSale } from "./outbox";
import { outboxTypeLabel, OutboxType, type OutboxRecord } from "./outbox-record";
import { readOutboxRecord } from "./outbox-verdicts";
import { MAX_PULL_PAGES, SyncEngine, SYNC_COLLECTIONS, type OutboxCommand, type PullPage, type PushResult, type SyncCollection, type SyncTransport } from "./sync-engine";
import { describeFlags, describeRejection } from "./sync-texts";
import { OfflineDb } from "./db";
import { freshFactory, freshOfflineDb, outboxAsSeen } from "./test-db.testing";

// The engine tells a run from a verdict by their timestamps, to the millisecond: the next step
// starts once the clock has moved past the last one.
async function nextMillisecond() {
  const last = Date.now();
  while (Date.now() <= last) await new Promise((resolve) => setTimeout(resolve, 0));
}

const summary = { label: "1 item", total: 10 };
const sale = (storeId = "store-1", items: unknown[] = []) => ({ storeId, operatorUserId: "u", payload: { items }, summary });

function transport(overrides: Partial<SyncTransport> = {}): SyncTransport & { batches: OutboxCommand[][] } {
  const batches: OutboxCommand[][] = [];
  return {
    batches,
    push: async (commands) => {
      batches.push(commands);
      return { results: commands.map((command) => ({ id: command.id, status: "accepted" })) };
    },
    pull: async () => ({ upserts: [], deletes: [], cursor: "c", more: false }),
    ...overrides,
  };
}

async function boundEngine(t: SyncTransport, storeId = "store-1") {
  const db = freshOfflineDb();
  const engine = new SyncEngine(db, t);
  await engine.bindStore(storeId);
  return { db, engine };
}

describe("push", () => {
  it("120 pending records go out as 50, 50 and 20, in seq order, only of the bound store", async () => {
    const t = transport();
    const { db, engine } = await boundEngine(t);
    await enqueueSale(db, sale("store-2"));
    for (let index = 0; index < 120; index += 1) await enqueueSale(db, sale());
    expect(await engine.pushAll()).toEqual({ sent: 120, rejected: 0 });
    expect(t.batches.map((batch) => batch.length)).toEqual([50, 50, 20]);
    const seqs = t.batches.flat().map((command) => command.seq);
    expect(seqs).toEqual([...seqs].sort((a, b) => a - b));
    expect(Object.keys(t.batches[0]![0]!).sort()).toEqual(["id", "occurredAt", "operatorUserId", "payload", "seq", "type"]);
    expect((await outboxAsSeen(db)).filter((record) => record.state === "pending").map((record) => record.storeId)).toEqual(["store-2"]);
  });

  it("records each verdict; a missing or retry answer keeps the record and ends the run after its batch", async () => {
    const cases: Array<[string, PushResult | null, Partial<OutboxRecord>]> = [
      ["accepted", { id: "", status: "created", result: { saleId: "s1" }, flags: ["price_stale"] }, { state: "acked", result: { saleId: "s1" }, flags: ["price_stale"], reason: null }],
      ["duplicate with result", { id: "", status: "duplicate", result: { saleId: "s1" } }, { state: "acked", result: { saleId: "s1" } }],
      ["duplicate with reason only", { id: "", status: "duplicate", reason: "id_conflict" }, { state: "rejected", reason: "id_conflict", result: null }],
      ["duplicate with neither", { id: "", status: "duplicate" }, { state: "acked", result: null, flags: [], reason: null }],
      ["rejected", { id: "", status: "rejected", reason: "product_not_found", flags: ["stock_negative"] }, { state: "rejected", reason: "product_not_found", flags: ["stock_negative"] }],
      ["retry", { id: "", status: "retry" }, { state: "pending", lastError: "retry", ackedAt: null }],
      ["missing", null, { state: "pending", lastError: "retry", ackedAt: null }],
    ];
    const answers = new Map<string, PushResult | null>();
    const t = transport({
      push: async (commands) => {
        t.batches.push(commands);
        return { results: commands.flatMap((command) => {
          const answer = answers.get(command.id);
          return answer ? [{ ...answer, id: command.id }] : [];
        }) };
      },
    });
    const { db, engine } = await boundEngine(t);
    const ids: string[] = [];
    for (const [, answer] of cases) {
      const record = await enqueueSale(db, sale());
      answers.set(record.id, answer);
      ids.push(record.id);
    }
    for (let index = 0; index < 60; index += 1) await enqueueSale(db, sale());

    expect(await engine.pushAll()).toEqual({ sent: 3, rejected: 2 });
    expect(t.batches.length).toBe(1);
    for (const [index, [name, , expected]] of cases.entries()) {
      const record = (await readOutboxRecord(db, ids[index]!))!;
      expect(record, name).toMatchObject({ attempts: 1, ...expected });
      expect(record.ackedAt === null, name).toBe(expected.state === "pending");
    }
  });

  it("a failed request notes the error on the whole batch, cut to 200 characters, and tries no later batch", async () => {
    const t = transport({ push: async (commands) => { t.batches.push(commands); throw new Error("x".repeat(300)); } });
    const { db, engine } = await boundEngine(t);
    for (let index = 0; index < 51; index += 1) await enqueueSale(db, sale());
    await expect(engine.pushAll()).rejects.toThrow("xxx");
    expect(t.batches.length).toBe(1);
    const records = await db.outbox.orderBy("seq").toArray();
    expect(records[0]).toMatchObject({ state: "pending", attempts: 1, lastError: "x".repeat(200) });
    expect(records[50]).toMatchObject({ attempts: 0, lastError: null });
  });

  it("sends a batch only once the verdicts of the one before are written, and takes in records queued meanwhile", async () => {
    const statesAtSend: string[][] = [];
    let late: OutboxRecord | null = null;
    const t = transport({
      push: async (commands) => {
        t.batches.push(commands);
        const earlier = t.batches.slice(0, -1).flat().map((command) => command.id);
        const seen = new Map((await outboxAsSeen(db)).map((record) => [record.id, record.state]));
        statesAtSend.push(earlier.map((id) => seen.get(id)!));
        if (t.batches.length === 2) late = await enqueueSale(db, sale());
        return { results: commands.map((command) => ({ id: command.id, status: "accepted" })) };
      },
    });
    const { db, engine } = await boundEngine(t);
    for (let index = 0; index < 100; index += 1) await enqueueSale(db, sale());
    expect(await engine.pushAll()).toEqual({ sent: 101, rejected: 0 });
    expect(t.batches.map((batch) => batch.length)).toEqual([50, 50, 1]);
    expect(t.batches[2]![0]!.id).toBe(late!.id);
    expect(statesAtSend.map((states) => new Set(states))).toEqual([new Set(), new Set(["acked"]), new Set(["acked"])]);
  });

  it("a database first opened before the push's index pushes the records it already held", async () => {
    const factory = freshFactory();
    const old = new OfflineDb(factory, 3);
    await old.meta.put({ key: META_KEYS.storeId, value: "store-1" });
    for (let index = 0; index < 3; index += 1) await enqueueCommand(old, { ...sale(), type: OutboxType.SALE_CREATE });
    old.close();
    const t = transport();
    expect(await new SyncEngine(new OfflineDb(factory), t).pushAll()).toEqual({ sent: 3, rejected: 0 });
  });

  it("callers during a push share it", async () => {
    const { engine } = await boundEngine(transport());
    expect(engine.pushAll()).toBe(engine.pushAll());
  });
});

type Pages = Partial<Record<SyncCollection, PullPage[]>>;

function pagedTransport(pages: Pages, failAt?: { collection: SyncCollection; cursor: string | null }) {
  const asked: Array<[SyncCollection, string | null]> = [];
  let failing = failAt;
  const t = transport({
    pull: async (collection, cursor) => {
      asked.push([collection, cursor]);
      if (failing && failing.collection === collection && failing.cursor === cursor) {
        failing = undefined;
        throw new Error("Sem conexão com o servidor.");
      }
      const list = pages[collection] ?? [];
      const index = cursor === null ? 0 : list.findIndex((page) => page.cursor === cursor) + 1;
      return list[index] ?? { upserts: [], deletes: [], cursor, more: false };
    },
  });
  return { t, asked };
}

describe("pull", () => {
  const productPages: PullPage[] = [
    { upserts: [{ id: "p1", name: "Café", stock: 10 }], deletes: [], cursor: "p:1", more: true },
    { upserts: [{ id: "p2", name: "Açúcar", stock: 5 }], deletes: ["gone"], cursor: "p:2", more: false },
  ];

  it("an interrupted pull keeps its applied pages and resumes from the stored cursors", async () => {
    const { t, asked } = pagedTransport(
      { products: productPages, productItems: [{ upserts: [{ id: "u1", productId: "p1" }], deletes: [], cursor: "u:1", more: false }] },
      { collection: "productItems", cursor: null },
    );
    const { db, engine } = await boundEngine(t);
    await db.products.put({ id: "gone" } as never);
    const progress: Array<[string, number, number]> = [];
    await expect(engine.pullAll((report) => progress.push([report.collection, report.rows, report.finished]))).rejects.toThrow("Sem conexão");
    expect(await db.products.count()).toBe(2);
    expect((await db.meta.get("cursor:products"))?.value).toBe("p:2");
    expect((await engine.status()).snapshotDone).toBe(false);
    expect(progress).toContainEqual(["products", 3, 3]);
    expect(progress).toContainEqual(["products", 3, 4]);

    asked.length = 0;
    expect(await engine.pullAll()).toBe(1);
    expect(asked.find(([collection]) => collection === "products")).toEqual(["products", "p:2"]);
    expect(asked.map(([collection]) => collection)).toEqual([...SYNC_COLLECTIONS]);
    const status = await engine.status();
    expect(status).toMatchObject({ storeId: "store-1", snapshotDone: true, counts: { products: 2, productItems: 1, customers: 0, people: 0 } });
    expect(status.lastSyncAt).not.toBeNull();
  });

  it("a complete pull settles acknowledged records; an interrupted one after the products never counts a sale twice", async () => {
    const { t } = pagedTransport({ products: [{ upserts: [{ id: "p1", name: "Café", stock: 9 }], deletes: [], cursor: "p:1", more: false }] }, { collection: "customers", cursor: null });
    const { db, engine } = await boundEngine(t);
    await db.products.put({ id: "p1", stock: 10 } as never);
    const record = await enqueueSale(db, sale("store-1", [{ productId: "p1", quantity: 1 }]));
    await engine.pushAll();

    await expect(engine.pullAll()).rejects.toThrow();
    expect((await readOutboxRecord(db, record.id))?.state).toBe("acked");
    expect((await computeLocalDeltas(db)).deltas.get("p1")).toBeUndefined();

    await engine.pullAll();
    expect((await readOutboxRecord(db, record.id))?.state).toBe("settled");
  });

  it("a sale acknowledged while an earlier collection was pulled stays acknowledged, and is not taken off the stock pulled after it", async () => {
    let configAsked!: () => void;
    let releaseConfig!: () => void;
    const asked = new Promise<void>((resolve) => (configAsked = resolve));
    const { t } = pagedTransport({ products: [{ upserts: [{ id: "p1", name: "Café", stock: 9 }], deletes: [], cursor: "p:1", more: false }] });
    const { db, engine } = await boundEngine({
      ...t,
      pull: async (collection, cursor) => {
        if (collection === "config") {
          configAsked();
          await new Promise<void>((resolve) => (releaseConfig = resolve));
        }
        return t.pull(collection, cursor);
      },
    });
    await db.products.put({ id: "p1", stock: 10 } as never);
    const record = await enqueueSale(db, sale("store-1", [{ productId: "p1", quantity: 1 }]));

    const pulling = engine.pullAll();
    await asked;
    await nextMillisecond();
    await engine.pushAll();
    await nextMillisecond();
    releaseConfig();
    await pulling;

    // The run began before the verdict, so it does not settle the sale; the products, pulled
    // after it, already count it, so it is not subtracted a second time.
    expect((await readOutboxRecord(db, record.id))?.state).toBe("acked");
    expect((await db.products.get("p1"))?.stock).toBe(9);
    expect((await computeLocalDeltas(db)).deltas.get("p1")).toBeUndefined();
  });

  it("a catalogue in two pages: the first page's rows, which already count an acknowledged sale, are not lowered by it again before the last page", async () => {
    let secondAsked!: () => void;
    let releaseSecond!: () => void;
    const asked = new Promise<void>((resolve) => (secondAsked = resolve));
    const { t } = pagedTransport({
      products: [
        { upserts: [{ id: "p1", name: "Café", stock: 9 }], deletes: [], cursor: "p:1", more: true },
        { upserts: [{ id: "p2", name: "Açúcar", stock: 4 }], deletes: [], cursor: "p:2", more: false },
      ],
    });
    const { db, engine } = await boundEngine({
      ...t,
      pull: async (collection, cursor) => {
        if (collection === "products" && cursor === "p:1") {
          secondAsked();
          await new Promise<void>((resolve) => (releaseSecond = resolve));
        }
        return t.pull(collection, cursor);
      },
    });
    await db.products.bulkPut([{ id: "p1", stock: 10 }, { id: "p2", stock: 5 }] as never);
    await enqueueSale(db, sale("store-1", [{ productId: "p1", quantity: 1 }, { productId: "p2", quantity: 1 }]));
    await engine.pushAll();
    await nextMillisecond();

    const pulling = engine.pullAll();
    await asked;
    // Page one is written with the server's 9; page two still holds the old 5, which the sale
    // still lowers.
    const during = (await computeLocalDeltas(db)).deltas;
    expect([(await db.products.get("p1"))?.stock, during.get("p1"), during.get("p2")]).toEqual([9, undefined, -1]);
    releaseSecond();
    await pulling;
    const after = (await computeLocalDeltas(db)).deltas;
    expect([after.get("p1"), after.get("p2")]).toEqual([undefined, undefined]);
  });

  it("a collection longer than the page limit ends the run without taking the copy as complete", async () => {
    const asked: SyncCollection[] = [];
    const endless = transport({
      pull: async (collection, cursor) => {
        asked.push(collection);
        if (collection !== "people") return { upserts: [], deletes: [], cursor: "done", more: false };
        const next = Number(cursor ?? 0) + 1;
        return { upserts: [{ id: "person-" + next }], deletes: [], cursor: String(next), more: true };
      },
    });
    const { db, engine } = await boundEngine(endless);
    const record = await enqueueSale(db, sale());
    await engine.pushAll();

    expect(await engine.pullAll()).toBe(MAX_PULL_PAGES);
    expect(asked.filter((collection) => collection === "people")).toHaveLength(MAX_PULL_PAGES);
    expect(asked).not.toContain("cashSessions");
    expect(await engine.status()).toMatchObject({ snapshotDone: false, lastSyncAt: null });
    expect((await db.meta.get("cursor:people"))?.value).toBe(String(MAX_PULL_PAGES));
    expect(await db.meta.get("pulledAt:people")).toBeUndefined();
    expect((await readOutboxRecord(db, record.id))?.state).toBe("acked");
  });

  it("a record acknowledged after the pull began stays acknowledged", async () => {
    const { db, engine } = await boundEngine(transport());
    const record = await enqueueSale(db, sale());
    await db.outbox.update(record.id, { state: "acked", ackedAt: "2999-01-01T00:00:00.000Z" });
    await engine.pullAll();
    expect((await readOutboxRecord(db, record.id))?.state).toBe("acked");
  });
});

describe("two tabs on one database", () => {
  it.each([
    ["duplicate", { status: "duplicate", result: { saleId: "s1" } }],
    ["retry", { status: "retry" }],
  ])("a late answer (%s) to another tab's push never turns a settled record back, nor notes a failure on it", async (_, lateAnswer) => {
    let answerLate!: () => void;
    const held = new Promise<void>((resolve) => (answerLate = resolve));
    const db = freshOfflineDb();
    const first = new SyncEngine(db, transport());
    const late = new SyncEngine(
      db,
      transport({
        push: async (commands) => {
          await held;
          return { results: commands.map((command) => ({ id: command.id, ...lateAnswer })) };
        },
      }),
    );
    const failing = new SyncEngine(db, transport({
        push: async () => {
          await held;
          throw new Error("Sem conexão com o servidor.");
        },
      }));
    await first.bindStore("store-1");
    const record = await enqueueSale(db, sale());

    const latePush = late.pushAll();
    const failedPush = failing.pushAll().catch(() => {});
    await first.pushAll();
    await first.pullAll();
    answerLate();
    await failedPush;
    expect(await latePush).toEqual({ sent: 0, rejected: 0 });
    expect(await readOutboxRecord(db, record.id)).toMatchObject({ state: "settled", attempts: 1, lastError: null });
  });
});

describe("bindStore", () => {
  it("a new store clears the copy, keeps the outbox and lastSeq, and pushes none of the old store's commands", async () => {
    const t = transport();
    const { db, engine } = await boundEngine(t, "store-1");
    await engine.pullAll();
    await db.products.put({ id: "p1" } as never);
    const old = await enqueueSale(db, sale("store-1"));
    const lastSeq = (await db.meta.get(META_KEYS.lastSeq))?.value;

    await engine.bindStore("store-2");
    expect(await db.products.count()).toBe(0);
    expect(await engine.status()).toMatchObject({ storeId: "store-2", snapshotDone: false, lastSyncAt: null });
    expect((await db.meta.get(META_KEYS.lastSeq))?.value).toBe(lastSeq);
    expect(await db.meta.get("cursor:products")).toBeUndefined();
    expect(await engine.pushAll()).toEqual({ sent: 0, rejected: 0 });
    expect((await readOutboxRecord(db, old.id))?.state).toBe("pending");

    await engine.bindStore("store-2");
    expect((await engine.status()).storeId).toBe("store-2");
  });
});

describe("texts", () => {
  it("describes rejections and flags, unknown codes as themselves", () => {
    expect(describeRejection(null)).toBe("O servidor não conseguiu registrar.");
    expect(describeRejection("out_of_order")).toBe("A venda chegou fora de ordem.");
    expect(describeRejection("novo_codigo")).toBe("novo_codigo");
    expect(describeFlags(["stock_negative", "xyz"])).toBe("Estoque ficou negativo · xyz");
  });

  it.each(["constructor", "__proto__", "toString", "hasOwnProperty"])("a code named like an object's own machinery (%s) is shown as itself", (code) => {
    expect(describeRejection(code)).toBe(code);
    expect(describeFlags([code])).toBe(code);
    expect(outboxTypeLabel(code)).toBe("Registro");
  });
});
