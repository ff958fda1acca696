// @vitest-environment jsdom
// Session refresh and expiry against the stand-in back-end, whose refresh tokens rotate: a
// refresh token used once is refused afterwards.
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test, vi } from "vitest";
import { resetBetweenTests, startApiFixture, type ApiFixture } from "./stub-fixture.testing";
import { WAIT } from "@/shared/wait-limit.testing";

let f: ApiFixture;

beforeAll(async () => {
  f = await startApiFixture();
});
afterAll(() => f.close());
beforeEach(() => resetBetweenTests(f));
afterEach(() => vi.restoreAllMocks());

// Local storage refusing to read one key, as a browser with a locked or corrupt store does.
function failReading(failingKey: string): void {
  const getItem = Storage.prototype.getItem;
  vi.spyOn(Storage.prototype, "getItem").mockImplementation(function (this: Storage, key) {
    if (key === failingKey) throw new DOMException("denied", "SecurityError");
    return getItem.call(this, key);
  });
}

const refreshCalls = () => f.stub.control.requestCount("/auth/refresh", "POST");
const echoCalls = () => f.stub.control.requestCount("/test/echo", "GET");

describe("shared refresh", () => {
  test("five concurrent 401s make one refresh and five repeats", async () => {
    const first = await f.signIn();
    f.stub.control.expireAllAccessTokens();

    const results = await Promise.all(Array.from({ length: 5 }, () => f.api.apiJson("/test/echo")));

    expect(results).toEqual(Array(5).fill({ storeId: "store-1", user: "admin@loja.test" }));
    expect(refreshCalls()).toBe(1);
    expect(echoCalls()).toBe(10);
    const repeats = f.requestsTo("/test/echo").slice(5);
    const newToken = localStorage.getItem("erp_token");
    expect(newToken).not.toBe(first.token);
    expect(repeats.map((r) => r.headers.authorization)).toEqual(Array(5).fill("Bearer " + newToken));
    // The rotated refresh token was stored through the platform's secure storage.
    expect(localStorage.getItem("erp_refresh_token")).not.toBe(first.refreshToken);
    expect(f.requestsTo("/auth/refresh")[0].body).toEqual({ refreshToken: first.refreshToken });
    expect(f.requestsTo("/auth/refresh")[0].headers.authorization).toBeUndefined();
  });

  test("a later 401 starts a new refresh with the rotated token", async () => {
    await f.signIn();
    f.stub.control.expireAllAccessTokens();
    await f.api.apiJson("/test/echo");
    f.stub.control.expireAllAccessTokens();
    await f.api.apiJson("/test/echo");
    expect(refreshCalls()).toBe(2);
    expect(f.requestsTo("/auth/refresh").map((r) => r.status)).toEqual([200, 200]);
  });

  test("inside the Web Lock, a token refreshed by another tab meanwhile is used without calling the server", async () => {
    let releaseOtherTab!: () => void;
    const otherTabHolds = new Promise<void>((resolve) => (releaseOtherTab = resolve));
    const requested: string[] = [];
    Object.defineProperty(navigator, "locks", {
      configurable: true,
      value: {
        async request(name: string, options: { mode: string }, callback: () => Promise<unknown>) {
          requested.push(`${name}:${options.mode}`);
          await otherTabHolds;
          return callback();
        },
      },
    });
    try {
      await f.signIn();
      f.stub.control.expireAllAccessTokens();
      const call = f.api.apiJson("/test/echo");
      await vi.waitFor(() => expect(requested).toHaveLength(1), WAIT);
      const otherTab = await f.signIn();
      releaseOtherTab();

      await expect(call).resolves.toMatchObject({ user: "admin@loja.test" });
      expect(requested).toEqual(["erp-session-refresh:exclusive"]);
      expect(refreshCalls()).toBe(0);
      expect(f.requestsTo("/test/echo")[1].headers.authorization).toBe("Bearer " + otherTab.token);
    } finally {
      delete (navigator as { locks?: unknown }).locks;
    }
  });

  test("a failure while storing the refreshed session fails the waiting requests with it", async () => {
    await f.signIn();
    f.stub.control.expireAllAccessTokens();
    const quota = new DOMException("quota", "QuotaExceededError");
    const setItem = Storage.prototype.setItem;
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(function (this: Storage, key, value) {
      if (key === "erp_token") throw quota;
      setItem.call(this, key, value);
    });
    const calls = [f.api.apiJson("/test/echo"), f.api.apiJson("/test/echo")];
    for (const call of calls) await expect(call).rejects.toBe(quota);
  });
});

describe("session expiry", () => {
  test("a second 401 expires the session once and keeps the return path", async () => {
    history.replaceState(null, "", "/relatorios/vendas/?de=2026-03-01&ate=2026-03-31");
    await f.signIn();
    const expired = vi.fn();
    f.api.onSessionExpired(expired);
    // Tokens issued from now on, the refreshed one included, are expired at once.
    f.stub.control.setAccessTokenTtlMs(0);
    f.stub.control.expireAllAccessTokens();

    const wave = await Promise.allSettled([f.api.apiJson("/test/echo"), f.api.apiJson("/test/echo")]);

    for (const result of wave) {
      expect(result).toMatchObject({ status: "rejected", reason: { name: "ApiError", status: 401 } });
    }
    expect(refreshCalls()).toBe(1);
    expect(echoCalls()).toBe(4);
    expect(sessionStorage.getItem("erp_return_to")).toBe("/relatorios/vendas/?de=2026-03-01&ate=2026-03-31");
    expect(sessionStorage.getItem("erp_session_expired")).toBe("1");
    expect(localStorage.getItem("erp_token")).toBeNull();
    expect(localStorage.getItem("erp_user")).toBeNull();
    await vi.waitFor(() => expect(localStorage.getItem("erp_refresh_token")).toBeNull(), WAIT);
    expect(expired).toHaveBeenCalledTimes(1);

    // A second wave (a token left behind, another page) changes nothing until the next sign-in.
    history.replaceState(null, "", "/produtos/");
    localStorage.setItem("erp_token", "at_left-behind");
    await expect(f.api.apiJson("/test/echo")).rejects.toMatchObject({ status: 401 });
    expect(sessionStorage.getItem("erp_return_to")).toBe("/relatorios/vendas/?de=2026-03-01&ate=2026-03-31");
    expect(expired).toHaveBeenCalledTimes(1);

    f.api.clearSessionExpiredFlag();
    expect(sessionStorage.getItem("erp_session_expired")).toBeNull();
    await expect(f.api.apiJson("/test/echo")).rejects.toMatchObject({ status: 401 });
    expect(sessionStorage.getItem("erp_return_to")).toBe("/produtos/");
    expect(expired).toHaveBeenCalledTimes(2);
  });

  test.each<[string, string | null]>([
    ["/login/", null],
    ["/login/?loja=loja-demo", null],
    ["/forgot-password/", null],
    ["/reset-password/?token=abc", null],
    ["//outro-site.example/x", null],
    ["/caixa/", "/caixa/"],
  ])("expiring on %s stores the return path %j", async (path, stored) => {
    history.replaceState(null, "", location.origin + path);
    await f.signIn();
    f.stub.control.revokeRefreshTokens();
    f.stub.control.expireAllAccessTokens();
    await expect(f.api.apiJson("/test/echo")).rejects.toMatchObject({ status: 401 });
    expect(sessionStorage.getItem("erp_return_to")).toBe(stored);
    expect(sessionStorage.getItem("erp_session_expired")).toBe("1");
  });

  test.each<[string, () => void, number]>([
    ["no refresh token is kept", () => localStorage.removeItem("erp_refresh_token"), 0],
    ["the refresh token was revoked", () => f.stub.control.revokeRefreshTokens(), 1],
    ["the refresh answers 500", () => f.stub.control.failNext("/auth/refresh", 500), 1],
    ["the refresh token cannot be read", () => failReading("erp_refresh_token"), 0],
  ])("when %s, the first 401 is final and ends the session", async (_name, setUp, refreshes) => {
    await f.signIn();
    f.stub.control.expireAllAccessTokens();
    setUp();
    await expect(f.api.apiJson("/test/echo")).rejects.toMatchObject({ name: "ApiError", status: 401 });
    expect(refreshCalls()).toBe(refreshes);
    expect(echoCalls()).toBe(1);
    expect(sessionStorage.getItem("erp_session_expired")).toBe("1");
    vi.restoreAllMocks();
    expect(localStorage.getItem("erp_token")).toBeNull();
  });

  test.each<[string, () => Promise<unknown>, number]>([
    [
      "a sign-in path",
      () => f.api.apiJson("/auth/refresh", { method: "POST", body: JSON.stringify({ refreshToken: "rt_unknown" }) }),
      1,
    ],
    ["a public call", () => f.api.apiJson("/test/public-expired", {}, { publicEndpoint: true }), 0],
  ])("a 401 of %s is only an error", async (_name, call, refreshes) => {
    await f.signIn();
    const expired = vi.fn();
    f.api.onSessionExpired(expired);
    await expect(call()).rejects.toMatchObject({ name: "ApiError", status: 401 });
    // Only the call itself: no refresh of the client's own.
    expect(refreshCalls()).toBe(refreshes);
    expect(localStorage.getItem("erp_token")).not.toBeNull();
    expect(sessionStorage.getItem("erp_session_expired")).toBeNull();
    expect(expired).not.toHaveBeenCalled();
  });

  test("a call made signed out is neither refreshed nor expires anything", async () => {
    await expect(f.api.apiJson("/test/echo")).rejects.toMatchObject({ status: 401 });
    expect(refreshCalls()).toBe(0);
    expect(sessionStorage.getItem("erp_session_expired")).toBeNull();
  });
});
