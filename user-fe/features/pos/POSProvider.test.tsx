// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { DRAFT_MAX_AGE_MS, DRAFT_SAVE_DELAY_MS } from "@/ui";
import { POSProvider, usePOS } from "./POSProvider";
import { product } from "./fixtures.testing";

const KEY = "pos-draft:cart";
const NOW = Date.UTC(2026, 5, 1, 12);
const wrapper = ({ children }: { children: ReactNode }) => <POSProvider>{children}</POSProvider>;

function openCounter() {
  const rendered = renderHook(() => usePOS(), { wrapper });
  act(() => vi.advanceTimersByTime(0));
  return rendered;
}

function storedItems(): number | null {
  const text = localStorage.getItem(KEY);
  return text === null ? null : (JSON.parse(text).data.items as unknown[]).length;
}

beforeEach(() => {
  vi.useFakeTimers({ now: NOW });
  localStorage.clear();
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("POSProvider", () => {
  test("a cart of three items survives a reload as a draft; Recuperar brings it back, Descartar drops it", () => {
    const first = openCounter();
    act(() => {
      first.result.current.addItem(product({ id: "a" }));
      first.result.current.addItem(product({ id: "b" }));
      first.result.current.addItem(product({ id: "b" }));
      first.result.current.setDiscount(2);
    });
    act(() => vi.advanceTimersByTime(DRAFT_SAVE_DELAY_MS));
    expect(storedItems()).toBe(2);
    first.unmount();

    const second = openCounter();
    expect(second.result.current.recoveredCart?.items.map((line) => line.quantity)).toEqual([1, 2]);
    act(() => second.result.current.restoreCart());
    expect(second.result.current).toMatchObject({ itemCount: 3, discount: 2, recoveredCart: null });
    second.unmount();

    const third = openCounter();
    act(() => third.result.current.discardCart());
    expect(third.result.current.recoveredCart).toBeNull();
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  test("a draft saved 8 days ago is not offered and is removed", () => {
    localStorage.setItem(KEY, JSON.stringify({ savedAt: NOW - DRAFT_MAX_AGE_MS - 24 * 3600 * 1000, data: { items: [{}] } }));
    const { result } = openCounter();
    expect(result.current.recoveredCart).toBeNull();
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  test("clearCart empties everything and removes the stored draft at once", () => {
    const { result } = openCounter();
    act(() => {
      result.current.addItem(product());
      result.current.setSellerUserId("u-2");
    });
    act(() => vi.advanceTimersByTime(DRAFT_SAVE_DELAY_MS));
    act(() => result.current.clearCart());
    expect(result.current).toMatchObject({ items: [], customer: null, discount: 0, sellerUserId: null, total: 0 });
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  test("two stock-checked adds in the same tick see each other: the last unit is added once", () => {
    const { result } = openCounter();
    const lastOne = product({ stock: 1 });
    let answers: boolean[] = [];
    act(() => {
      answers = [result.current.tryAddItem(lastOne), result.current.tryAddItem(lastOne)];
    });
    expect(answers).toEqual([true, false]);
    expect(result.current.itemCount).toBe(1);
  });

  test("outside the provider usePOS fails with its message", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => renderHook(() => usePOS())).toThrow("usePOS must be used inside POSProvider");
  });
});
