import { describe, expect, it } from "vitest";
import type { SessionUser } from "@/shared/api";
import { META_KEYS } from "./meta";
import { offlineSessionUser, rememberOperator, sameText, verifyOperatorOffline } from "./operators";
import { freshOfflineDb } from "./test-db.testing";

const DAY = 86_400_000;
// Few iterations keep the tests quick; verification must use the record's count, not the default.
const ITERATIONS = 1000;
const user: SessionUser = { id: "user-cashier", name: "Carla", email: "caixa@loja.test", role: "cashier", storeId: "store-1" };
const signedInAt = new Date("2026-03-01T12:00:00.000Z");
const after = (days: number) => new Date(signedInAt.getTime() + days * DAY);

async function remembered() {
  const db = freshOfflineDb();
  await rememberOperator(db, "Caixa@Loja.test ", "senha123", user, ITERATIONS, signedInAt);
  return db;
}

describe("offline sign-in", () => {
  it("answers in its order: unknown, expired, inactive, wrong, then the stored user", async () => {
    const db = await remembered();
    const cases: Array<[string, () => Promise<void>, string, string, Date, unknown]> = [
      ["unknown e-mail", async () => {}, "outra@loja.test", "senha123", after(1), { ok: false, reason: "unknown" }],
      ["right after 6 days, typed in capitals", async () => {}, " CAIXA@loja.test ", "senha123", after(6), { ok: true, user }],
      ["expired after 8 days, even with the right password", async () => {}, "caixa@loja.test", "senha123", after(8), { ok: false, reason: "expired" }],
      ["verified in the future", async () => {}, "caixa@loja.test", "senha123", after(-1), { ok: false, reason: "expired" }],
      ["wrong password", async () => {}, "caixa@loja.test", "senha124", after(1), { ok: false, reason: "wrong" }],
      ["copy of another store, wrong password too", () => db.meta.put({ key: META_KEYS.storeId, value: "store-2" }).then(() => {}), "caixa@loja.test", "x", after(1), { ok: false, reason: "inactive" }],
      ["deactivated in the copy", async () => {
        await db.meta.put({ key: META_KEYS.storeId, value: "store-1" });
        await db.people.put({ id: "user-cashier", email: "caixa@loja.test", name: "Carla", active: false, isSeller: true, maxDiscountPercent: null });
      }, "caixa@loja.test", "senha123", after(1), { ok: false, reason: "inactive" }],
    ];
    for (const [name, arrange, email, password, now, expected] of cases) {
      await arrange();
      expect(await verifyOperatorOffline(db, email, password, now), name).toEqual(expected);
    }
  });

  it("keeps one record per e-mail, the latest salt, and never the password", async () => {
    const db = await remembered();
    const first = await db.operators.get("caixa@loja.test");
    await rememberOperator(db, "caixa@loja.test", "senha123", user, ITERATIONS, after(2));
    const records = await db.operators.toArray();
    expect(records).toHaveLength(1);
    expect(records[0]!.salt).not.toBe(first!.salt);
    expect(records[0]).toMatchObject({ iterations: ITERATIONS, verifiedAt: after(2).toISOString(), userId: "user-cashier" });
    expect(JSON.stringify(records[0])).not.toContain("senha123");
    expect(atobLength(records[0]!.hash)).toBe(32);
  });

  it("a session opened offline is trusted only inside the window, with the user of the operator record", async () => {
    const db = await remembered();
    expect(await offlineSessionUser(db, "user-cashier", after(3))).toEqual(user);
    expect(await offlineSessionUser(db, "user-cashier", after(8))).toBeNull();
    expect(await offlineSessionUser(db, "user-admin", after(3))).toBeNull();
  });

  it("compares texts of different lengths and contents as different", () => {
    expect([sameText("abc", "abc"), sameText("abc", "abd"), sameText("abc", "ab")]).toEqual([true, false, false]);
  });
});

const atobLength = (text: string) => atob(text).length;
