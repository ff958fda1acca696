// @vitest-environment jsdom
import { act, cleanup, renderHook, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { useLatestLoad } from "./use-latest-load";

afterEach(cleanup);

// Answers the test settles by hand, in any order, so a late answer can be made to arrive last.
function answers() {
  const pending = new Map<string, { resolve: (value: string) => void; reject: (error: Error) => void }>();
  const calls: string[] = [];
  const load = (key: string) => () =>
    new Promise<string>((resolve, reject) => {
      calls.push(key);
      pending.set(key + "#" + calls.filter((call) => call === key).length, { resolve, reject });
    });
  return { pending, calls, load };
}

describe("useLatestLoad", () => {
  test("an answer for a key left behind is dropped, whichever arrives last", async () => {
    const { pending, calls, load } = answers();
    const { result, rerender } = renderHook(({ month }) => useLatestLoad(month, load(month)), { initialProps: { month: "2026-10" } });
    await waitFor(() => expect(calls).toEqual(["2026-10"]));
    rerender({ month: "2026-11" });
    await waitFor(() => expect(calls).toEqual(["2026-10", "2026-11"]));
    await act(async () => pending.get("2026-11#1")!.resolve("novembro"));
    await act(async () => pending.get("2026-10#1")!.resolve("outubro"));
    expect(result.current.state).toEqual({ status: "ready", value: "novembro" });
  });

  test("a failure is an error, and reload asks again", async () => {
    const { pending, calls, load } = answers();
    const { result } = renderHook(() => useLatestLoad("k", load("k")));
    await waitFor(() => expect(calls).toHaveLength(1));
    await act(async () => pending.get("k#1")!.reject(new Error("fora do ar")));
    expect(result.current.state).toEqual({ status: "error" });
    act(() => void result.current.reload());
    expect(result.current.state).toEqual({ status: "loading" });
    await waitFor(() => expect(calls).toHaveLength(2));
    await act(async () => pending.get("k#2")!.resolve("ok"));
    expect(result.current.state).toEqual({ status: "ready", value: "ok" });
  });

  test.each([
    ["its answer comes", (resolve: () => void) => resolve()],
    ["a later load takes its place", (_: () => void, rerender: () => void) => rerender()],
  ])("the promise of a reload settles once %s", async (_, end) => {
    const { pending, calls, load } = answers();
    const { result, rerender } = renderHook(({ key }) => useLatestLoad(key, load(key)), { initialProps: { key: "k" } });
    await waitFor(() => expect(calls).toHaveLength(1));
    let settled = false;
    act(() => void result.current.reload().then(() => (settled = true)));
    await waitFor(() => expect(calls).toHaveLength(2));
    await act(async () => pending.get("k#1")!.resolve("primeira"));
    expect(settled).toBe(false);
    await act(async () => end(() => pending.get("k#2")!.resolve("segunda"), () => rerender({ key: "outra" })));
    await waitFor(() => expect(settled).toBe(true));
  });

  test.each([
    [false, { status: "loading" }],
    [true, { status: "ready", value: "primeira" }],
  ])("with keepShown %s, a reload shows %j until its answer comes", async (keepShown, during) => {
    const { pending, calls, load } = answers();
    const { result } = renderHook(() => useLatestLoad("k", load("k"), { keepShown }));
    await waitFor(() => expect(calls).toHaveLength(1));
    await act(async () => pending.get("k#1")!.resolve("primeira"));
    act(() => void result.current.reload());
    await waitFor(() => expect(calls).toHaveLength(2));
    expect(result.current).toMatchObject({ state: during, loading: true });
    await act(async () => pending.get("k#2")!.resolve("segunda"));
    expect(result.current).toMatchObject({ state: { status: "ready", value: "segunda" }, loading: false });
  });

  describe("set changes what is shown without loading", () => {
    test.each([
      ["a value", () => "editado", "editado"],
      ["a change of the value shown", () => (shown: string) => shown + " + leitura", "primeira + leitura"],
    ])("%s is kept until the next answer, and a reload asked before it still lands", async (_, change, changed) => {
      const { pending, calls, load } = answers();
      const { result } = renderHook(() => useLatestLoad("k", load("k"), { keepShown: true }));
      await waitFor(() => expect(calls).toHaveLength(1));
      await act(async () => pending.get("k#1")!.resolve("primeira"));
      act(() => result.current.set(change()));
      expect(result.current).toMatchObject({ state: { status: "ready", value: changed }, loading: false });
      act(() => void result.current.reload());
      await waitFor(() => expect(calls).toHaveLength(2));
      act(() => result.current.set(change()));
      expect(result.current.loading).toBe(true);
      await act(async () => pending.get("k#2")!.resolve("do servidor"));
      expect(result.current).toMatchObject({ state: { status: "ready", value: "do servidor" }, loading: false });
    });

    test("a change of the value shown waits for a value: while loading it changes nothing", async () => {
      const { pending, calls, load } = answers();
      const { result } = renderHook(() => useLatestLoad("k", load("k")));
      act(() => result.current.set((shown) => shown + "!"));
      expect(result.current.state).toEqual({ status: "loading" });
      await waitFor(() => expect(calls).toHaveLength(1));
      await act(async () => pending.get("k#1")!.resolve("chegou"));
      expect(result.current.state).toEqual({ status: "ready", value: "chegou" });
    });
  });

  test("an early value is shown while the load goes on, and dropped once the key moved on or the load settled", async () => {
    const gates: Record<string, () => void> = {};
    const shows: Record<string, (value: string) => void> = {};
    const load = (month: string) => async ({ show }: { show: (value: string) => void }) => {
      shows[month] = show;
      show(month + ": tabela");
      await new Promise<void>((resolve) => (gates[month] = resolve));
      show(month + ": tarde");
      return month + ": tudo";
    };
    const { result, rerender } = renderHook(({ month }) => useLatestLoad(month, load(month)), { initialProps: { month: "10" } });
    await waitFor(() => expect(result.current.state).toEqual({ status: "ready", value: "10: tabela" }));
    rerender({ month: "11" });
    await waitFor(() => expect(result.current.state).toEqual({ status: "ready", value: "11: tabela" }));
    await act(async () => gates["10"]!());
    expect(result.current.state).toEqual({ status: "ready", value: "11: tabela" });
    await act(async () => gates["11"]!());
    act(() => shows["11"]!("11: depois do fim"));
    expect(result.current.state).toEqual({ status: "ready", value: "11: tudo" });
  });

  describe("when the load starts", () => {
    afterEach(() => vi.useRealTimers());

    test.each([
      ["now", "now", 0],
      ["on the next tick", 0, 1],
      ["after the delay", 250, 1],
    ] as const)("%s", (_, delay, callsBeforeTimers) => {
      vi.useFakeTimers();
      const { calls, load } = answers();
      renderHook(() => useLatestLoad("k", load("k"), { delay }));
      expect(calls).toHaveLength(1 - callsBeforeTimers);
      if (delay !== "now") {
        act(() => vi.advanceTimersByTime(delay === 0 ? 0 : delay - 1));
        expect(calls).toHaveLength(delay === 0 ? 1 : 0);
        act(() => vi.advanceTimersByTime(1));
      }
      expect(calls).toEqual(["k"]);
    });

    test("keys that change within the delay make one load, for the last key", async () => {
      vi.useFakeTimers();
      const { pending, calls, load } = answers();
      const { result, rerender } = renderHook(({ text }) => useLatestLoad(text, load(text), { delay: 250 }), { initialProps: { text: "c" } });
      for (const text of ["ca", "caf", "cafe"]) {
        act(() => vi.advanceTimersByTime(200));
        rerender({ text });
      }
      act(() => vi.advanceTimersByTime(250));
      expect(calls).toEqual(["cafe"]);
      await act(async () => pending.get("cafe#1")!.resolve("café"));
      expect(result.current.state).toEqual({ status: "ready", value: "café" });
    });
  });

  test("a skipped key is idle, loads nothing and drops what an earlier key still answers", async () => {
    const { pending, calls, load } = answers();
    const { result, rerender } = renderHook(({ text }) => useLatestLoad(text, load(text), { skip: text.length < 2 }), { initialProps: { text: "ca" } });
    await waitFor(() => expect(calls).toEqual(["ca"]));
    rerender({ text: "c" });
    expect(result.current).toMatchObject({ state: { status: "idle" }, loading: false });
    await act(async () => pending.get("ca#1")!.resolve("casa"));
    expect(result.current.state).toEqual({ status: "idle" });
    rerender({ text: "ca" });
    await waitFor(() => expect(calls).toEqual(["ca", "ca"]));
    expect(result.current.state).toEqual({ status: "loading" });
  });
});
