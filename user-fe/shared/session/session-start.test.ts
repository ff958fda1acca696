// @vitest-environment jsdom
// The start with a stored token while the server accepts the connection and never answers: the
// stored session goes on once the start's time limit passes, and the start is asked again later.
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { START_ME_TIME_LIMIT_MS } from "./auth-api";
import { noOfflineSignIn } from "./device-hooks";
import { startSession } from "./session-flow";

const storedUser = { id: "u1", name: "Carla", email: "caixa@loja.test", role: "cashier", storeId: "store-1" };

const neverAnswers = vi.fn(
  (_url: string, init: RequestInit = {}) =>
    new Promise<Response>((_resolve, reject) => init.signal?.addEventListener("abort", () => reject(init.signal!.reason))),
);

beforeEach(() => {
  vi.useFakeTimers();
  vi.stubGlobal("fetch", neverAnswers);
  localStorage.setItem("erp_token", "t1");
  localStorage.setItem("erp_user", JSON.stringify(storedUser));
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  localStorage.clear();
});

describe("start-up against a silent server", () => {
  test("keeps the stored user once the limit passes, and retries when the browser is online again", async () => {
    let outcome: Awaited<ReturnType<typeof startSession>> | undefined;
    void startSession(noOfflineSignIn).then((value) => (outcome = value));
    await vi.advanceTimersByTimeAsync(START_ME_TIME_LIMIT_MS - 1);
    expect(outcome).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1);
    expect(outcome).toEqual({ user: "keep-or-stored", retryOnline: true });
    expect(localStorage.getItem("erp_token")).toBe("t1");
    expect(neverAnswers.mock.calls[0]![0]).toContain("/auth/me");
  });
});
