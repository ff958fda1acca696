import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { createConnectivityStore, type ConnectivityStore } from "./store";
import type { ConnectivityState } from "./types";

const HEALTH_URL = "http://127.0.0.1:9/api/v1/health";

// Each probe is recorded with the fake clock's time when it starts and when it ends.
interface Probe {
  start: number;
  end: number | null;
}

let probes: Probe[];
let answer: (signal: AbortSignal) => Promise<Response>;
let store: ConnectivityStore;

beforeEach(() => {
  vi.useFakeTimers({ now: 0 });
  probes = [];
  answer = async () => new Response(null, { status: 500 });
  vi.stubGlobal(
    "fetch",
    vi.fn(async (_url: string, init: RequestInit) => {
      const probe: Probe = { start: Date.now(), end: null };
      probes.push(probe);
      try {
        return await answer(init.signal!);
      } finally {
        probe.end = Date.now();
      }
    }),
  );
  vi.stubGlobal("navigator", { onLine: true });
  store = createConnectivityStore(HEALTH_URL);
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

function hangUntilAborted(signal: AbortSignal): Promise<Response> {
  return new Promise((_resolve, reject) => {
    signal.addEventListener("abort", () => reject(new DOMException("aborted", "AbortError")));
  });
}

// The wait before each probe, counted from the end of the previous one (the first from going offline).
function delays(): number[] {
  return probes.map((probe, i) => probe.start - (i === 0 ? 0 : probes[i - 1].end!));
}

describe("probe back-off while the server stays away", () => {
  test.each<[string, (signal: AbortSignal) => Promise<Response>]>([
    ["answers 500", async () => new Response(null, { status: 500 })],
    [
      "refuses the connection",
      async () => {
        throw new TypeError("fetch failed");
      },
    ],
    ["does not answer within 5 s", hangUntilAborted],
  ])("the server %s: probes after 2, 4, 8, 15, 30 and 30 s", async (_name, failure) => {
    answer = failure;
    store.markOffline();
    await vi.advanceTimersByTimeAsync(200_000);
    expect(delays().slice(0, 6)).toEqual([2000, 4000, 8000, 15000, 30000, 30000]);
    expect(store.getState()).toEqual({ online: false, reason: "server" });
  });

  test("each probe asks /health without the cache and gives up after 5 s", async () => {
    answer = hangUntilAborted;
    store.markOffline();
    await vi.advanceTimersByTimeAsync(2000);
    expect(fetch).toHaveBeenCalledWith(HEALTH_URL, { cache: "no-store", signal: expect.any(AbortSignal) });
    await vi.advanceTimersByTimeAsync(4999);
    expect(probes[0].end).toBeNull();
    await vi.advanceTimersByTimeAsync(1);
    expect(probes[0].end).toBe(7000);
  });

  test("failed calls while offline neither restart nor multiply the back-off", async () => {
    store.markOffline();
    await vi.advanceTimersByTimeAsync(1500);
    store.markOffline();
    store.markOffline();
    await vi.advanceTimersByTimeAsync(1000);
    store.markOffline();
    await vi.advanceTimersByTimeAsync(3500);
    expect(probes.map((p) => p.start)).toEqual([2000, 6000]);
  });

  test("going offline during a probe leaves one timer", async () => {
    let fail!: () => void;
    answer = () => new Promise((resolve) => (fail = () => resolve(new Response(null, { status: 503 }))));
    store.markOffline();
    await vi.advanceTimersByTimeAsync(2000);
    store.markOffline();
    fail();
    answer = async () => new Response(null, { status: 500 });
    await vi.advanceTimersByTimeAsync(10_000);
    expect(probes.map((p) => p.start)).toEqual([2000, 6000]);
  });
});

describe("coming back", () => {
  test("a probe answered 2xx marks online and stops probing", async () => {
    const seen: ConnectivityState[] = [];
    store.subscribe((state) => seen.push(state));
    store.markOffline();
    await vi.advanceTimersByTimeAsync(2000);
    answer = async () => new Response("ok", { status: 200 });
    await vi.advanceTimersByTimeAsync(4000);
    await vi.advanceTimersByTimeAsync(120_000);
    expect(probes).toHaveLength(2);
    expect(seen).toEqual([
      { online: false, reason: "server" },
      { online: true, reason: null },
    ]);
  });

  test("an answer to an API call cancels the pending probe and resets the back-off", async () => {
    store.markOffline();
    await vi.advanceTimersByTimeAsync(6000);
    store.markOnline();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(probes).toHaveLength(2);
    store.markOffline();
    await vi.advanceTimersByTimeAsync(2000);
    expect(probes.at(-1)!.start).toBe(68_000);
  });

  test("probeNow probes at once only while offline and restarts the back-off", async () => {
    store.probeNow();
    expect(probes).toHaveLength(0);
    store.markOffline();
    await vi.advanceTimersByTimeAsync(14_000);
    expect(probes).toHaveLength(3);
    store.probeNow();
    await vi.advanceTimersByTimeAsync(0);
    expect(probes).toHaveLength(4);
    // The probe made at once counts as the first of the new series: the next waits 4 s.
    await vi.advanceTimersByTimeAsync(4000);
    expect(probes.map((p) => p.start)).toEqual([2000, 6000, 14000, 14000, 18000]);
  });
});

describe("state and listeners", () => {
  test("listeners hear changes only, and the reason follows the browser's online flag", () => {
    const seen: ConnectivityState[] = [];
    const unsubscribe = store.subscribe((state) => seen.push(state));
    store.markOnline();
    store.markOffline();
    store.markOffline();
    vi.stubGlobal("navigator", { onLine: false });
    store.markOffline();
    unsubscribe();
    store.markOnline();
    expect(seen).toEqual([
      { online: false, reason: "server" },
      { online: false, reason: "browser" },
    ]);
    expect(store.getState()).toEqual({ online: true, reason: null });
  });

  test("the first subscription follows the window's offline and online events", async () => {
    const events = new EventTarget();
    vi.stubGlobal("window", events);
    vi.stubGlobal("navigator", { onLine: false });
    store.subscribe(() => {});
    expect(store.getState()).toEqual({ online: false, reason: "browser" });

    vi.stubGlobal("navigator", { onLine: true });
    answer = async () => new Response(null, { status: 204 });
    events.dispatchEvent(new Event("online"));
    await vi.advanceTimersByTimeAsync(0);
    expect(probes).toHaveLength(1);
    expect(store.getState().online).toBe(true);

    events.dispatchEvent(new Event("offline"));
    expect(store.getState()).toEqual({ online: false, reason: "server" });
  });
});
