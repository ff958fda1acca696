// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { usePagedQuery, type PageAnswer } from "./use-paged-query";

afterEach(cleanup);

interface Deferred {
  query: Record<string, unknown>;
  resolve: (answer: PageAnswer<string>) => void;
  reject: (reason: unknown) => void;
}

function controlledFetcher() {
  const calls: Deferred[] = [];
  const fetcher = vi.fn(
    (query: Record<string, unknown>) =>
      new Promise<PageAnswer<string>>((resolve, reject) => calls.push({ query, resolve, reject })),
  );
  return { calls, fetcher };
}

async function settle() {
  await act(async () => {
    await new Promise((resolve) => setTimeout(resolve, 0));
  });
}

test("an answer that arrives after a newer request started is dropped", async () => {
  const { calls, fetcher } = controlledFetcher();
  const { result, rerender } = renderHook(({ search }) => usePagedQuery(fetcher, { search }, { page: 1, perPage: 10 }), {
    initialProps: { search: "a" },
  });
  await settle();
  rerender({ search: "ab" });
  await settle();
  expect(calls.map((call) => call.query)).toEqual([
    { search: "a", page: 1, perPage: 10 },
    { search: "ab", page: 1, perPage: 10 },
  ]);
  await act(async () => calls[1].resolve({ data: ["new"], total: 1 }));
  await act(async () => calls[0].resolve({ data: ["old", "older"], total: 2 }));
  expect(result.current.rows).toEqual(["new"]);
  expect(result.current.total).toBe(1);
  expect(result.current.loading).toBe(false);
});

test("new filter objects with the same content do not ask again; a failure empties the list", async () => {
  const { calls, fetcher } = controlledFetcher();
  const { result, rerender } = renderHook(() => usePagedQuery(fetcher, { search: "x" }, { page: 2, perPage: 5 }));
  expect(result.current.loading).toBe(true);
  await settle();
  rerender();
  rerender();
  await settle();
  expect(calls).toHaveLength(1);
  await act(async () => calls[0].reject(new Error("boom")));
  expect(result.current).toMatchObject({ rows: [], total: 0, error: true, loading: false });
  act(() => result.current.refetch());
  await settle();
  expect(calls).toHaveLength(2);
  expect(result.current).toMatchObject({ error: false, loading: true });
});

describe("the typing pause: only a typed change waits for it", () => {
  const PAUSE = 300;
  type Props = { search: string; kind: string; page: number };
  const start: Props = { search: "", kind: "todos", page: 1 };

  function mount() {
    const { calls, fetcher } = controlledFetcher();
    const hook = renderHook(
      ({ search, kind, page }: Props) => usePagedQuery(fetcher, { search, kind }, { page, perPage: 10, debounceMs: PAUSE, typedFilters: ["search"] }),
      { initialProps: start },
    );
    return { calls, ...hook };
  }

  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  test("opening the page asks in the mount's own turn, before any timer runs", () => {
    const { calls } = mount();
    expect(calls.map((call) => call.query)).toEqual([{ search: "", kind: "todos", page: 1, perPage: 10 }]);
  });

  test.each<[string, Partial<Props>]>([
    ["another page", { page: 2 }],
    ["a chip", { kind: "PF" }],
  ])("%s asks at once", (_change, change) => {
    const { calls, rerender } = mount();
    rerender({ ...start, ...change });
    expect(calls).toHaveLength(2);
    expect(calls[1].query).toMatchObject(change);
  });

  test("a retry asks at once", () => {
    const { calls, result } = mount();
    act(() => result.current.refetch());
    expect(calls).toHaveLength(2);
  });

  test("a word typed makes one request, for its last key, after the pause", () => {
    const { calls, rerender } = mount();
    rerender({ ...start, search: "c" });
    act(() => vi.advanceTimersByTime(PAUSE - 1));
    rerender({ ...start, search: "ca" });
    act(() => vi.advanceTimersByTime(PAUSE - 1));
    expect(calls).toHaveLength(1);
    act(() => vi.advanceTimersByTime(1));
    expect(calls.map((call) => call.query.search)).toEqual(["", "ca"]);
  });
});
