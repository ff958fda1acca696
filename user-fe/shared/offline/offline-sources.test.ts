import { describe, expect, it } from "vitest";
import { enqueueCommand } from "./outbox";
import type { OutboxRecord } from "./outbox-record";
import { createOfflineRegisterSource, type RecordCommand } from "./offline-sources";
import { freshOfflineDb } from "./test-db.testing";

const user = { id: "me", name: "Carla", email: "c@x", role: "cashier" as const, storeId: "store-1" };

function register(signedIn = true, verdict: Partial<OutboxRecord> = {}) {
  const db = freshOfflineDb();
  const recorded: Array<[string, Record<string, unknown>, unknown]> = [];
  const recordCommand: RecordCommand = async (type, payload, summary) => {
    recorded.push([type, payload, summary]);
    const record = await enqueueCommand(db, { type, payload, summary, storeId: "store-1", operatorUserId: "me" });
    return { ...record, ...verdict };
  };
  return { db, recorded, source: createOfflineRegisterSource({ db, user: () => (signedIn ? user : null), recordCommand }) };
}

describe("the offline register source", () => {
  it("records opening, movement and closing with their summaries and answers queued while pending", async () => {
    const { recorded, source } = register();
    const opened = await source.open({ openingChange: 100 });
    expect(opened).toMatchObject({ number: null, queued: true });
    expect(await source.movement(opened.id, { kind: "sangria", amount: 30, note: "Banco", idempotencyKey: "k" })).toEqual({ id: opened.id, number: null, queued: true });
    await source.close(opened.id, { counts: [], closingChange: 70 });
    expect(recorded.map(([type, , summary]) => [type, summary])).toEqual([
      ["cashSession.open", { label: "Abertura", total: 100 }],
      ["cashMovement.create", { label: "Sangria", total: 30 }],
      ["cashSession.close", { label: "Fechamento", total: null }],
    ]);
    expect(recorded[0]![1]).toEqual({ id: opened.id, openingChange: 100, shift: null, notes: null });
    expect(recorded[1]![1]).toMatchObject({ sessionId: opened.id, kind: "sangria", amount: 30, note: "Banco" });
    expect((await source.current()).session).toBeNull();
  });

  it("takes the server's number when it answered in time, and needs a signed-in user", async () => {
    expect(await register(true, { state: "acked", result: { number: 4 } }).source.open({ openingChange: 0 })).toMatchObject({ number: 4, queued: false });
    const { source } = register(false);
    await expect(source.open({ openingChange: 0 })).rejects.toThrow("Sem sessão");
    await expect(source.current()).rejects.toThrow("Sem sessão");
  });
});
