import { afterEach, describe, expect, it, vi } from "vitest";
import { SyncSession } from "./sync-session";
import { freshOfflineDb } from "./test-db.testing";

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

describe("the wait for a verdict", () => {
  it("returns a sale as queued after 6 seconds; a later answer still lands in the outbox and the counts", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    let answer!: (value: { results: Array<{ id: string; status: string }> }) => void;
    let pushed: string[] = [];
    const db = freshOfflineDb();
    const session = new SyncSession({
      db,
      transport: {
        push: (commands) => {
          pushed = commands.map((command) => command.id);
          return new Promise((resolve) => (answer = resolve));
        },
        pull: async () => ({ upserts: [], deletes: [], cursor: null, more: false }),
      },
      credential: "dc",
      storeId: "store-1",
      user: () => cashier,
      heartbeat: async () => {},
      appVersion: async () => null,
      onChange: () => {},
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
    expect((await db.outbox.toArray())[0]!.state).toBe("acked");
  });

  it("refuses to record without a signed-in user with a store", async () => {
    const session = new SyncSession({
      db: freshOfflineDb(),
      transport: { push: async () => ({ results: [] }), pull: async () => ({ upserts: [], deletes: [], cursor: null, more: false }) },
      credential: "dc",
      storeId: "store-1",
      user: () => null,
      heartbeat: async () => {},
      appVersion: async () => null,
      onChange: () => {},
    });
    await expect(session.recordSale(pixSale, { label: "x", total: 1 })).rejects.toThrow("Sem sessão");
    await expect(session.recordCustomer({ type: "PF", name: "Rita", document: null, phone: null, email: null })).rejects.toThrow("Sem sessão");
  });
});
