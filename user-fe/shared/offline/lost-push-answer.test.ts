// A push whose answer never comes back: the server may have applied it, or never seen it. The
// copy pulled afterwards shows the server's stock; the counter must take each sale off it once.
import { describe, expect, it } from "vitest";
import { NetworkError } from "@/shared/api";
import type { OfflineDb } from "./db";
import { computeLocalDeltas } from "./local-deltas";
import { searchLocalProducts } from "./offline-queries";
import { enqueueSale } from "./outbox";
import type { OutboxCommand, PushResult, SyncTransport } from "./sync-engine";
import { SyncEngine } from "./sync-engine";
import { SyncSession } from "./sync-session";
import { freshOfflineDb, outboxAsSeen } from "./test-db.testing";

type FirstAnswer = "lost after applying" | "lost before arriving";

// A server holding one product's stock: it applies each command once by id and answers a repeat
// "duplicate"; the first push's answer is handled as the case says.
function fakeServer(first: FirstAnswer) {
  const server = { stock: 10, applied: new Set<string>(), pushes: 0 };
  const apply = (commands: OutboxCommand[]): PushResult[] =>
    commands.map((command) => {
      if (server.applied.has(command.id)) return { id: command.id, status: "duplicate", result: { saleId: command.payload.id } };
      server.applied.add(command.id);
      for (const item of command.payload.items as Array<{ quantity: number }>) server.stock -= item.quantity;
      return { id: command.id, status: "accepted", result: { saleId: command.payload.id } };
    });
  const transport: SyncTransport = {
    push: async (commands) => {
      server.pushes += 1;
      if (server.pushes === 1 && first === "lost before arriving") throw new NetworkError(new Error("reset"));
      const results = apply(commands);
      if (server.pushes === 1 && first === "lost after applying") throw new NetworkError(new Error("reset"));
      return { results };
    },
    pull: async (collection) => ({
      upserts: collection === "products" ? [{ id: "p1", name: "Café", type: "product", trackingType: "aggregate", active: true, stock: server.stock }] : [],
      deletes: [],
      cursor: "c",
      more: false,
    }),
  };
  return { server, transport };
}

const coffeeSale = { storeId: "store-1", operatorUserId: "u", payload: { id: "sale-1", items: [{ productId: "p1", quantity: 3 }] }, summary: { label: "3 itens", total: 30 } };

// Verdict times are compared with the pull's start to the millisecond: each step here starts on a
// later one, as steps a person takes do.
async function nextMillisecond(): Promise<void> {
  const now = Date.now();
  while (Date.now() === now) await new Promise((resolve) => setImmediate(resolve));
}

async function shownStock(db: OfflineDb): Promise<number | undefined> {
  return (await searchLocalProducts(db, "café"))[0]?.stock as number | undefined;
}

describe("a push whose answer was lost", () => {
  // Applied or not, the sale is taken off the stock once: by the server's copy, or locally until
  // the copy holds it.
  const cases: FirstAnswer[] = ["lost after applying", "lost before arriving"];

  it.each(cases)("%s: after the pull and the next verdict the counter shows the server's stock", async (first) => {
    const { server, transport } = fakeServer(first);
    const db = freshOfflineDb();
    const engine = new SyncEngine(db, transport);
    await engine.bindStore("store-1");
    await engine.pullAll();
    await enqueueSale(db, coffeeSale);

    await expect(engine.pushAll()).rejects.toThrow();
    await nextMillisecond();
    await engine.pullAll();
    await nextMillisecond();
    await engine.pushAll();

    expect(server.stock).toBe(7);
    expect(await shownStock(db)).toBe(7);
    // Only the pull after the verdict settles it; until then it counts exactly when the copy
    // does not hold it yet.
    await engine.pullAll();
    expect((await outboxAsSeen(db)).map((record) => record.state)).toEqual(["settled"]);
    expect(await shownStock(db)).toBe(7);
  });

  it("one cycle that meets a lost answer asks again once the server answers its pull, so the tiles never show the sale twice", async () => {
    const { server, transport } = fakeServer("lost after applying");
    const db = freshOfflineDb();
    const session = new SyncSession({
      db,
      transport,
      credential: "dc",
      storeId: "store-1",
      user: () => null,
      heartbeat: async () => {},
      appVersion: async () => null,
      onChange: () => {},
    });
    await session.start();
    await enqueueSale(db, coffeeSale);
    await nextMillisecond();

    await session.cycle();

    expect(server.pushes).toBe(2);
    expect(session.state.error).toBeNull();
    // Asked again before the stock was pulled: the copy pulled after it holds the sale.
    expect((await outboxAsSeen(db)).map((record) => record.state)).toEqual(["settled"]);
    expect((await computeLocalDeltas(db)).deltas.get("p1")).toBeUndefined();
    expect(await shownStock(db)).toBe(server.stock);
  });

  // The tiles are drawn again whenever the copy changes, also halfway through a cycle: once the
  // stock's copy holds the server's figure, the queue must already know the sale is in it.
  it("while that cycle pulls, the stock shown is never the server's with the sale taken off again", async () => {
    const { server, transport } = fakeServer("lost after applying");
    const db = freshOfflineDb();
    const shownDuringPull: Array<[string, number | undefined]> = [];
    const pull = transport.pull;
    transport.pull = async (collection, cursor) => {
      if (server.pushes > 0) shownDuringPull.push([collection, await shownStock(db)]);
      return pull(collection, cursor);
    };
    const session = new SyncSession({
      db,
      transport,
      credential: "dc",
      storeId: "store-1",
      user: () => null,
      heartbeat: async () => {},
      appVersion: async () => null,
      onChange: () => {},
    });
    await session.start();
    shownDuringPull.length = 0;
    await enqueueSale(db, coffeeSale);
    await nextMillisecond();

    await session.cycle();

    expect(server.stock).toBe(7);
    expect(shownDuringPull.map(([collection]) => collection)).toContain("productItems");
    // Before the copy is pulled, the sale is taken off the old copy (10 - 3); after, the copy
    // holds it.
    expect(shownDuringPull.filter(([, stock]) => stock !== 7)).toEqual([]);
    expect(await shownStock(db)).toBe(7);
  });
});
