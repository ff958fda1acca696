// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import { useSyncExternalStore } from "react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";

// As in Next, the browser's history holds the address and the router follows it: replacing the
// entry re-renders the readers of the address (inside act, once the act is over).
const address = vi.hoisted(() => {
  const listeners = new Set<() => void>();
  const replaceEntry = window.history.replaceState.bind(window.history);
  window.history.replaceState = (data, unused, url) => {
    replaceEntry(data, unused, url);
    listeners.forEach((listener) => listener());
  };
  return {
    get: () => window.location.pathname + window.location.search,
    set: (next: string) => window.history.replaceState(null, "", next),
    subscribe(listener: () => void) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
});

vi.mock("next/navigation", () => ({
  useRouter: () => ({ replace: (href: string) => address.set(href) }),
  usePathname: () => useSyncExternalStore(address.subscribe, address.get).split("?")[0],
  useSearchParams: () => {
    const href = useSyncExternalStore(address.subscribe, address.get);
    return new URLSearchParams(href.split("?")[1] ?? "");
  },
}));

const { useUrlFilters, readFilters } = await import("./use-url-filters");
const { useLocalFilters } = await import("./use-local-filters");

const defaults = { search: "", onlyOpen: false, sellerId: 0, status: "todas" };
type UrlFilters = ReturnType<typeof useUrlFilters<typeof defaults>>;

beforeEach(() => address.set("/vendas"));
afterEach(cleanup);

describe("useUrlFilters", () => {
  test("round trip: only values off their defaults reach the address", () => {
    const { result } = renderHook(() => useUrlFilters("/vendas", defaults));
    act(() => result.current.setFilter({ onlyOpen: true, search: "ana" }));
    expect(address.get()).toBe("/vendas?search=ana&onlyOpen=true");
    expect(result.current.filters).toEqual({ ...defaults, search: "ana", onlyOpen: true });

    act(() => result.current.setPage(3));
    expect(address.get()).toBe("/vendas?search=ana&onlyOpen=true&page=3");
    expect(result.current.page).toBe(3);

    act(() => result.current.setFilter({ onlyOpen: false }));
    expect(address.get()).toBe("/vendas?search=ana");
    expect(result.current.page).toBe(1);

    act(() => result.current.setPage(1));
    expect(address.get()).toBe("/vendas?search=ana");

    act(() => result.current.resetFilters());
    expect(address.get()).toBe("/vendas");
    expect(result.current.filters).toEqual(defaults);
  });

  // The real router renders a replaced address some time later; inside one act the hook is not
  // rendered again either, so the second change runs with the first render's state.
  test.each([
    ["a filter, then another", (state: UrlFilters) => [state.setFilter({ status: "paga" }), state.setFilter({ search: "ana" })], "/vendas?search=ana&status=paga"],
    ["a filter, then a page", (state: UrlFilters) => [state.setFilter({ sellerId: 7 }), state.setPage(2)], "/vendas?sellerId=7&status=aberta&page=2"],
    ["a reset, then a filter", (state: UrlFilters) => [state.resetFilters(), state.setFilter({ search: "ana" })], "/vendas?search=ana"],
  ])("two changes within one render keep both: %s", (_, changeTwice, expected) => {
    address.set("/vendas?status=aberta");
    const { result } = renderHook(() => useUrlFilters("/vendas", defaults));
    act(() => void changeTwice(result.current));
    expect(address.get()).toBe(expected);
    expect(result.current.filters).toEqual(readFilters(new URLSearchParams(expected.split("?")[1]), defaults));
  });

  test.each([
    ["onlyOpen=true&sellerId=7&page=2", { onlyOpen: true, sellerId: 7 }],
    ["onlyOpen=yes&sellerId=abc", { onlyOpen: false, sellerId: 0 }],
    ["sellerId=0&status=paga", { sellerId: 0, status: "paga" }],
  ])("reading %j keeps each filter's type", (query, expected) => {
    expect(readFilters(new URLSearchParams(query), defaults)).toEqual({ ...defaults, ...expected });
  });

  test("a page below 1 or not a number reads as 1", () => {
    address.set("/vendas?page=-4");
    const { result } = renderHook(() => useUrlFilters("/vendas", defaults));
    expect(result.current.page).toBe(1);
  });
});

test("useLocalFilters merges a change and goes back to page 1", () => {
  const { result } = renderHook(() => useLocalFilters(defaults));
  act(() => result.current.setPage(4));
  act(() => result.current.setFilter({ search: "x" }));
  expect(result.current.page).toBe(1);
  expect(result.current.filters).toEqual({ ...defaults, search: "x" });
  expect(address.get()).toBe("/vendas");
});
