import { afterEach, describe, expect, it, vi } from "vitest";
import type { OfflineDb } from "./db";
import type { SyncTransport } from "./sync-engine";
import { SyncSession } from "./sync-session";
import { freshOfflineDb, outboxAsSeen } from "./test-db.testing";

afterEach(() => vi.useRealTimers());

const cashier = { id: "user-cashier", name: "Carla Dias", email: "caixa@loja.test", role: "cashier" as const, storeId: "store-1" };
const pixSale = {
  items: [{ productId: "prod-1", quantity: 1, unitPrice: 18.9 }],
  payments: [{ method: "pix", amount: 18.9 }],
  customerId: null,
  discount: 0,
  sellerUserId: null,
  cashRegisterSessionId: null,
};

function sessionOver(db: OfflineDb, push: SyncTransport["push"], user: typeof cashier | null = cashier, knownOffline?: () => boolean) {
  return new SyncSession({
    knownOffline,
    db,
    transport: { push, pull: async () => ({ upserts: [], deletes: [], cursor: null, more: false }) },
    credential: "dc",
    storeId: "store-1",
    user: () => user,
    heartbeat: async () => {},
    appVersion: async () => null,
    onChange: () => {},
  });
}

const nextTurn = () => new Promise((resolve) => setImmediate(resolve));

describe("the wait for a verdict", () => {
  it("tells the caller as soon as the sale is queued; the same sale confirmed again with its id is queued once", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const db = freshOfflineDb();
    let pushes = 0;
    const session = sessionOver(db, () => {
      pushes += 1;
      return new Promise(() => {});
    });
    await session.engine.bindStore("store-1");
    const onQueued = vi.fn();
    let settled = false;
    const first = session.recordSale(pixSale, { label: "1 item", total: 18.9 }, { saleId: "sale-kept", onQueued });
    void first.then(() => (settled = true));
    while (onQueued.mock.calls.length === 0) await nextTurn();
    expect(settled).toBe(false);
    expect((await db.outbox.toArray()).map((record) => record.payload.id)).toEqual(["sale-kept"]);
    // The wait starts once the push went out; only then is the clock moved.
    while (pushes === 0) await nextTurn();
    await vi.advanceTimersByTimeAsync(6_000);
    expect(await first).toMatchObject({ saleId: "sale-kept", state: "pending" });

    let answered = false;
    const again = session.recordSale(pixSale, { label: "1 item", total: 18.9 }, { saleId: "sale-kept" });
    void again.then(() => (answered = true));
    while (!answered) {
      await nextTurn();
      await vi.advanceTimersByTimeAsync(1_000);
    }
    expect(await again).toMatchObject({ saleId: "sale-kept", state: "pending" });
    expect(await db.outbox.count()).toBe(1);
  });

  it("returns a sale as queued after 6 seconds; a later answer still lands in the outbox and the counts", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    let answer!: (value: { results: Array<{ id: string; status: string }> }) => void;
    let pushed: string[] = [];
    const db = freshOfflineDb();
    const session = sessionOver(db, (commands) => {
      pushed = commands.map((command) => command.id);
      return new Promise((resolve) => (answer = resolve));
    });
    await session.engine.bindStore("store-1");
    const recording = session.recordSale(pixSale, { label: "1 item", total: 18.9 });
    // The wait starts once the push went out; only then is the clock moved.
    while (pushed.length === 0) await new Promise((resolve) => setImmediate(resolve));
    await vi.advanceTimersByTimeAsync(5_999);
    let settled = false;
    void recording.then(() => (settled = true));
    await Promise.resolve();
    expect(settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect((await recording).state).toBe("pending");
    expect(session.state.queue.pending).toBe(1);

    answer({ results: pushed.map((id) => ({ id, status: "accepted" })) });
    while (session.state.queue.pending !== 0) await new Promise((resolve) => setImmediate(resolve));
    expect((await outboxAsSeen(db))[0]!.state).toBe("acked");
  });

  it("with the server known to be out of reach, shows the sale queued without waiting, and still pushes it", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const pushed: string[][] = [];
    const db = freshOfflineDb();
    const session = sessionOver(db, (commands) => {
      pushed.push(commands.map((command) => command.id));
      return new Promise(() => {});
    }, cashier, () => true);
    await session.engine.bindStore("store-1");
    // No clock is moved: a wait of its own would never end here.
    const answer = await session.recordSale(pixSale, { label: "1 item", total: 18.9 });
    expect(answer.state).toBe("pending");
    while (pushed.length === 0) await nextTurn();
    expect(pushed).toEqual([[(await db.outbox.toArray())[0]!.id]]);
  });

  it("refuses to record without a signed-in user with a store", async () => {
    const session = sessionOver(freshOfflineDb(), async () => ({ results: [] }), null);
    await expect(session.recordSale(pixSale, { label: "x", total: 1 })).rejects.toThrow("Sem sessão");
    await expect(session.recordCustomer({ type: "PF", name: "Rita", document: null, phone: null, email: null })).rejects.toThrow("Sem sessão");
  });
});
