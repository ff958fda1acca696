// @vitest-environment jsdom
// A server that accepts the connection and then never answers (a half-open connection after the
// shop's Wi-Fi dropped): every call ends at its time limit, as if the server were unreachable.
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { getConnectivity, markOnline } from "@/shared/connectivity";
import { apiBlob, apiJson, NetworkError, REQUEST_TIME_LIMIT_MS, RequestTimeoutError, TRANSFER_TIME_LIMIT_MS } from "./index";

type Stall = "headers" | "body";

// A fetch that honours the abort signal and otherwise never finishes: before the headers, or
// after them with a body that never ends.
function stallingFetch(stall: Stall) {
  return vi.fn((_url: string, init: RequestInit = {}) => {
    const signal = init.signal!;
    return new Promise<Response>((resolve, reject) => {
      signal.addEventListener("abort", () => reject(signal.reason));
      if (stall === "body") {
        const body = new ReadableStream<Uint8Array>({ start: (controller) => signal.addEventListener("abort", () => controller.error(signal.reason)) });
        resolve(new Response(body, { status: 200, headers: { "Content-Type": "application/json" } }));
      }
    });
  });
}

// Settles the call's promise into a value that can be looked at without awaiting it.
function track<T>(promise: Promise<T>) {
  const outcome: { settled: boolean; error?: unknown } = { settled: false };
  promise.then(
    () => (outcome.settled = true),
    (error: unknown) => Object.assign(outcome, { settled: true, error }),
  );
  return outcome;
}

beforeEach(() => {
  vi.useFakeTimers();
  markOnline();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe("time limits", () => {
  test.each<[string, Stall, () => Promise<unknown>, number]>([
    ["a JSON call with no answer", "headers", () => apiJson("/sync/pull"), REQUEST_TIME_LIMIT_MS],
    ["a JSON call whose body never ends", "body", () => apiJson("/sync/push", { method: "POST", body: "{}" }), REQUEST_TIME_LIMIT_MS],
    ["a call with its own limit", "headers", () => apiJson("/auth/me", {}, { timeoutMs: 5000 }), 5000],
    ["an upload", "headers", () => apiJson("/files", { method: "POST", body: new FormData() }), TRANSFER_TIME_LIMIT_MS],
    ["a download whose body never ends", "body", () => apiBlob("/reports/x.pdf"), TRANSFER_TIME_LIMIT_MS],
  ])("%s fails as unreachable at its limit, not before", async (_name, stall, call, limitMs) => {
    vi.stubGlobal("fetch", stallingFetch(stall));
    const outcome = track(call());
    await vi.advanceTimersByTimeAsync(limitMs - 1);
    expect(outcome.settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(outcome.error).toBeInstanceOf(NetworkError);
    expect((outcome.error as NetworkError).cause).toBeInstanceOf(RequestTimeoutError);
    expect(getConnectivity().online).toBe(false);
  });

  test("the caller's own abort still fails with the abort error and says nothing of the server", async () => {
    vi.stubGlobal("fetch", stallingFetch("headers"));
    const caller = new AbortController();
    const outcome = track(apiJson("/pos/products", { signal: caller.signal }));
    caller.abort();
    await vi.advanceTimersByTimeAsync(0);
    expect((outcome.error as Error).name).toBe("AbortError");
    expect(getConnectivity().online).toBe(true);
  });

  test("an answer in time leaves no timer behind", async () => {
    vi.stubGlobal("fetch", vi.fn(async () => new Response(JSON.stringify({ ok: true }), { status: 200 })));
    await expect(apiJson("/health")).resolves.toEqual({ ok: true });
    expect(vi.getTimerCount()).toBe(0);
  });
});
