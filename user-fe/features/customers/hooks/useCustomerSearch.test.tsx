// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Customer } from "@/shared/records";
import { CUSTOMER_SEARCH_DELAY_MS, useCustomerSearch, type CustomerSearchFunction } from "./useCustomerSearch";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const customer = (id: string) => ({ id, name: id }) as Customer;
const wait = (ms: number) => act(async () => void vi.advanceTimersByTime(ms));

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("useCustomerSearch", () => {
  it("one character sends nothing; typing fast sends one trimmed search 250 ms after the last key", async () => {
    const searchFn = vi.fn<CustomerSearchFunction>(async () => [customer("c1")]);
    const { result } = renderHook(() => useCustomerSearch(searchFn));
    act(() => result.current.search("j"));
    await wait(CUSTOMER_SEARCH_DELAY_MS * 2);
    expect(searchFn).not.toHaveBeenCalled();
    expect(result.current.loading).toBe(false);

    for (const text of ["jo", "joã", " joão "]) {
      act(() => result.current.search(text));
      await wait(CUSTOMER_SEARCH_DELAY_MS - 1);
    }
    expect(result.current.loading).toBe(true);
    expect(searchFn).not.toHaveBeenCalled();
    await wait(1);
    expect(searchFn.mock.calls).toEqual([["joão"]]);
    expect(result.current.results).toEqual([customer("c1")]);
    expect(result.current.loading).toBe(false);
  });

  it("only the latest answer counts; a text cut below two characters, or reset, drops the one on its way", async () => {
    let answer!: (found: Customer[]) => void;
    const searchFn = vi.fn<CustomerSearchFunction>(() => new Promise((resolve) => (answer = resolve)));
    const { result } = renderHook(() => useCustomerSearch(searchFn));
    for (const cut of [() => result.current.search("m"), () => result.current.reset()]) {
      act(() => result.current.search("maria"));
      await wait(CUSTOMER_SEARCH_DELAY_MS);
      act(cut);
      await act(async () => answer([customer("late")]));
      expect(result.current.results).toEqual([]);
      expect(result.current.loading).toBe(false);
    }
    expect(result.current.query).toBe("");
  });

  it("a failed search gives an empty list", async () => {
    const { result } = renderHook(() => useCustomerSearch(async () => Promise.reject(new Error("offline"))));
    act(() => result.current.search("ana"));
    await wait(CUSTOMER_SEARCH_DELAY_MS);
    expect(result.current.results).toEqual([]);
    expect(result.current.loading).toBe(false);
  });
});
