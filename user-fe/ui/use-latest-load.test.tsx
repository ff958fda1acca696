// @vitest-environment jsdom
import { act, cleanup, renderHook, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, test } from "vitest";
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
    act(() => result.current.reload());
    expect(result.current.state).toEqual({ status: "loading" });
    await waitFor(() => expect(calls).toHaveLength(2));
    await act(async () => pending.get("k#2")!.resolve("ok"));
    expect(result.current.state).toEqual({ status: "ready", value: "ok" });
  });

  test.each([
    [false, { status: "loading" }],
    [true, { status: "ready", value: "primeira" }],
  ])("with keepShown %s, a reload shows %j until its answer comes", async (keepShown, during) => {
    const { pending, calls, load } = answers();
    const { result } = renderHook(() => useLatestLoad("k", load("k"), { keepShown }));
    await waitFor(() => expect(calls).toHaveLength(1));
    await act(async () => pending.get("k#1")!.resolve("primeira"));
    act(() => result.current.reload());
    await waitFor(() => expect(calls).toHaveLength(2));
    expect(result.current.state).toEqual(during);
    await act(async () => pending.get("k#2")!.resolve("segunda"));
    expect(result.current.state).toEqual({ status: "ready", value: "segunda" });
  });
});
