// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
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
