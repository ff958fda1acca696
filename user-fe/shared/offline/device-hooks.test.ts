// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from "vitest";
import { LOCAL_KEYS } from "@/shared/config";
import { startSession } from "@/shared/session/session-flow";
import { getOfflineDb, setOfflineDbFactory } from "./db";
import { offlineDeviceHooks } from "./device-hooks";
import { rememberOperator } from "./operators";
import { freshFactory } from "./test-db.testing";

const DAY = 86_400_000;
const cashier = { id: "user-cashier", name: "Carla", email: "caixa@loja.test", role: "cashier" as const, storeId: "store-1" };

function markSession(sinceMsAgo: number, storedRole = "admin") {
  localStorage.setItem(LOCAL_KEYS.offlineSession, JSON.stringify({ userId: cashier.id, since: new Date(Date.now() - sinceMsAgo).toISOString() }));
  localStorage.setItem(LOCAL_KEYS.user, JSON.stringify({ ...cashier, role: storedRole }));
}

beforeEach(async () => {
  localStorage.clear();
  setOfflineDbFactory(freshFactory());
  await rememberOperator(getOfflineDb(), cashier.email, "senha123", cashier, 1000, new Date(Date.now() - DAY));
});

describe("starting with a session opened offline", () => {
  it("continues a recent one as the operator record's user, whatever browser storage says", async () => {
    markSession(DAY);
    expect(await startSession(offlineDeviceHooks)).toEqual({ user: cashier, offlineSession: true, retryOnline: false });
    expect(JSON.parse(localStorage.getItem(LOCAL_KEYS.user)!).role).toBe("cashier");
  });

  it("drops a marker older than 7 days, from the future, or without an operator record", async () => {
    const cases: Array<[string, () => void]> = [
      ["8 days old", () => markSession(8 * DAY)],
      ["from the future", () => markSession(-DAY)],
      ["unknown operator", () => {
        markSession(DAY);
        localStorage.setItem(LOCAL_KEYS.offlineSession, JSON.stringify({ userId: "user-admin", since: new Date().toISOString() }));
      }],
    ];
    for (const [name, arrange] of cases) {
      arrange();
      expect(await startSession(offlineDeviceHooks), name).toEqual({ user: null, offlineSession: false, retryOnline: false });
      expect(localStorage.getItem(LOCAL_KEYS.offlineSession), name).toBeNull();
      expect(localStorage.getItem(LOCAL_KEYS.user), name).toBeNull();
    }
  });

  it("the sign-in check answers the session's verdicts", async () => {
    expect(await offlineDeviceHooks.verifyOperatorOffline("CAIXA@loja.test", "senha123")).toEqual({ status: "accepted", user: cashier });
    expect(await offlineDeviceHooks.verifyOperatorOffline("caixa@loja.test", "errada")).toEqual({ status: "refused", reason: "wrong" });
  });
});
