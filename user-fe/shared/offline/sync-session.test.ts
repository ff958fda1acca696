// @vitest-environment jsdom
// The cycle and the recordings against the real stand-in: sales made while it does not answer
// wait in the outbox and reach it exactly once when it is back.
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { resetBetweenTests, startApiFixture, type ApiFixture } from "@/shared/api/stub-fixture.testing";
import type { OfflineDb } from "./db";
import { readOutboxRecord } from "./outbox-verdicts";
import { freshOfflineDb, outboxAsSeen } from "./test-db.testing";

// Real HTTP and a whole copy of the store: slow on a busy machine, never a matter of speed.
vi.setConfig({ testTimeout: 30_000, hookTimeout: 120_000 });

let f: ApiFixture;
let offline: {
  SyncSession: typeof import("./sync-session").SyncSession;
  createSyncTransport: typeof import("./sync-api").createSyncTransport;
  reportQueueStatus: typeof import("./sync-api").reportQueueStatus;
  searchLocalProducts: typeof import("./offline-queries").searchLocalProducts;
};

beforeAll(async () => {
  f = await startApiFixture();
  offline = {
    ...(await import("./sync-session")),
    ...(await import("./sync-api")),
    ...(await import("./offline-queries")),
  };
});
afterAll(() => f.close());
beforeEach(() => resetBetweenTests(f));

const cashier = { id: "user-cashier", name: "Carla Dias", email: "caixa@loja.test", role: "cashier" as const, storeId: "store-1" };
const coffeeSale = (method: string) => ({
  items: [{ productId: "prod-1", quantity: 1, unitPrice: 18.9 }],
  payments: [{ method, amount: 18.9 }],
  customerId: null,
  discount: 0,
  sellerUserId: null,
  cashRegisterSessionId: null,
});

// A push limit of its own keeps that test short; pulls keep the client's default.
function newSession(db: OfflineDb, credential: string, pushTimeLimitMs?: number) {
  const snapshots: Array<{ pending: number; progress: unknown }> = [];
  const transport = offline.createSyncTransport(credential);
  if (pushTimeLimitMs !== undefined) transport.push = offline.createSyncTransport(credential, pushTimeLimitMs).push;
  const session = new offline.SyncSession({
    db,
    transport,
    credential,
    storeId: "store-1",
    user: () => cashier,
    heartbeat: offline.reportQueueStatus,
    appVersion: async () => "1.4.0",
    onChange: (snapshot) => snapshots.push({ pending: snapshot.queue.pending, progress: snapshot.progress }),
  });
  return { session, snapshots, transport };
}

describe("a computer selling offline against the stand-in", () => {
  it("copies the store, sells while the server is down, then pushes every sale once and settles its stock", async () => {
    const credential = f.stub.control.issueDeviceCredential("store-1", "Caixa 1");
    const db = freshOfflineDb();
    const { session, snapshots } = newSession(db, credential);
    await session.start();
    expect(session.state).toMatchObject({ ready: true, error: null, progress: null });
    expect(snapshots.some((snapshot) => JSON.stringify(snapshot.progress) === JSON.stringify({ finished: 3, total: 7 }))).toBe(true);
    expect((await offline.searchLocalProducts(db, "cafe torrado"))[0]!.stock).toBe(40);

    f.stub.control.stopResponding();
    const answers = [await session.recordSale(coffeeSale("dinheiro"), { label: "1 item", total: 18.9 }), await session.recordSale(coffeeSale("pix"), { label: "1 item", total: 18.9 })];
    expect(answers.map((answer) => answer.state)).toEqual(["pending", "pending"]);
    expect(answers.map((answer) => answer.alreadyQueued)).toEqual([false, false]);
    // The first sale confirmed again under its id, paid another way: the queue keeps it as it was
    // queued, and the answer says so with the payments queued then.
    const again = await session.recordSale(coffeeSale("pix"), { label: "1 item", total: 18.9 }, { saleId: answers[0]!.saleId });
    expect(again).toMatchObject({ saleId: answers[0]!.saleId, state: "pending", alreadyQueued: true, payments: [{ method: "dinheiro", amount: 18.9 }] });
    expect(session.state.queue.pending).toBe(2);
    expect((await offline.searchLocalProducts(db, "cafe torrado"))[0]!.stock).toBe(38);
    await session.cycle();
    expect(session.state.error).not.toBeNull();

    f.stub.control.resume();
    await session.cycle();
    expect(session.state).toMatchObject({ error: null, queue: { pending: 0, rejected: 0 } });
    const pushed = f.stub.state.sales.filter((sale) => answers.some((answer) => answer.saleId === sale.id));
    expect(pushed.map((sale) => sale.payments[0]!.method).sort()).toEqual(["dinheiro", "pix"]);
    expect((await outboxAsSeen(db)).map((record) => record.state)).toEqual(["settled", "settled"]);
    expect((await offline.searchLocalProducts(db, "cafe torrado"))[0]!.stock).toBe(f.stub.state.products.find((product) => product.id === "prod-1")!.stock);
    expect(f.stub.state.sync.devices[0]).toMatchObject({ pendingCount: 0, appVersion: "1.4.0" });
  });

  it("a push that never answers is given up at its limit, the pull still runs, the push is asked again after it, and the next cycle sends the same command", async () => {
    const credential = f.stub.control.issueDeviceCredential();
    const db = freshOfflineDb();
    const { session } = newSession(db, credential, 2000);
    await session.start();
    const { enqueueSale } = await import("./outbox");
    const written = await enqueueSale(db, { storeId: "store-1", operatorUserId: cashier.id, payload: { ...coffeeSale("pix"), id: "sale-held" }, summary: { label: "1 item", total: 18.9 } });
    f.stub.control.setDelay("/sync/push", 600_000);
    const pullsBefore = f.stub.control.requestCount("/sync/pull", "GET");
    // "Sincronizar agora" is told the push has ended, with its failure already said, before the
    // pull after it has run.
    let toldPushed: { error: string | null; pulls: number } | null = null;
    await session.cycle({ pushed: () => (toldPushed = { error: session.state.error, pulls: f.stub.control.requestCount("/sync/pull", "GET") }) });
    expect(toldPushed).toEqual({ error: "Sem conexão com o servidor.", pulls: pullsBefore });
    expect(await readOutboxRecord(db, written.id)).toMatchObject({ state: "pending", attempts: 2, lastError: "Sem conexão com o servidor." });
    expect(session.state.error).toBe("Sem conexão com o servidor.");
    expect(f.stub.control.requestCount("/sync/pull", "GET")).toBeGreaterThan(pullsBefore);

    f.stub.control.setDelay("/sync/push", 0);
    await session.cycle();
    expect(await readOutboxRecord(db, written.id)).toMatchObject({ state: "settled", attempts: 3 });
    expect(session.state.error).toBeNull();
    expect(f.stub.state.sales.filter((sale) => sale.id === "sale-held")).toHaveLength(1);
  });

  it("a session started again counts the sales waiting before its first push has an answer", async () => {
    const credential = f.stub.control.issueDeviceCredential();
    const db = freshOfflineDb();
    const first = newSession(db, credential);
    await first.session.start();
    f.stub.control.stopResponding();
    await first.session.recordSale(coffeeSale("pix"), { label: "1 item", total: 18.9 });
    first.session.stop();
    f.stub.control.resume();

    // The next page's session, whose first push is held until the test lets it go.
    const again = newSession(db, credential);
    const push = again.transport.push;
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    let pushAnswered = false;
    again.transport.push = async (...args: Parameters<typeof push>) => {
      await held;
      try {
        return await push(...args);
      } finally {
        pushAnswered = true;
      }
    };
    const started = again.session.start();
    await vi.waitFor(() => expect(again.snapshots.map((snapshot) => snapshot.pending)).toContain(1));
    expect(pushAnswered).toBe(false);
    release();
    await started;
    expect(again.session.state.queue.pending).toBe(0);
  });

  it("a command the server rejects fails the recording with its text, and the record keeps the reason", async () => {
    const credential = f.stub.control.issueDeviceCredential();
    const db = freshOfflineDb();
    const { session } = newSession(db, credential);
    await session.start();
    await expect(session.recordCommand("cashMovement.create", { id: "m1", sessionId: "nope", kind: "sangria", amount: 10, note: null }, { label: "Sangria", total: 10 })).rejects.toThrow(
      "O caixa desta operação não chegou ao servidor (a abertura dele foi recusada).",
    );
    expect(await outboxAsSeen(db)).toMatchObject([{ state: "rejected", reason: "session_not_found" }]);
    expect(session.state.queue).toEqual({ pending: 0, rejected: 1 });
  });

  it("two heartbeats with the same counts within a minute send one", async () => {
    const credential = f.stub.control.issueDeviceCredential();
    const { session } = newSession(freshOfflineDb(), credential);
    const summary = { pending: 1, rejected: 0, oldestPendingAt: "2026-03-10T10:00:00.000Z" };
    await session.sendHeartbeat(summary, 1_000_000);
    await session.sendHeartbeat(summary, 1_000_000 + 59_000);
    await session.sendHeartbeat({ ...summary, pending: 2 }, 1_000_000 + 59_500);
    await session.sendHeartbeat({ ...summary, pending: 2 }, 1_000_000 + 120_000);
    expect(f.stub.control.requestCount("/devices/heartbeat", "POST")).toBe(3);
  });
});
