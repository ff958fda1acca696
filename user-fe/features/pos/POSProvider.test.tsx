// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { DRAFT_MAX_AGE_MS, DRAFT_SAVE_DELAY_MS } from "@/ui";
import { POSProvider, usePOS } from "./POSProvider";
import { product } from "./fixtures.testing";
import { saleFingerprint, type SaleAttempt } from "./rules";
import { SALE_ATTEMPT_KEY } from "./sale-attempt-store";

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

describe("a sale kept across a crash", () => {
  const coffee = product({ id: "coffee" });

  // The first counter: a cart of one coffee confirmed, its attempt held, and the process gone
  // before the sale's draft was released.
  function crashWhileRecording(path: SaleAttempt["path"]): SaleAttempt {
    const first = openCounter();
    act(() => first.result.current.addItem(coffee));
    const { items, customer, discount, sellerUserId } = first.result.current;
    const attempt: SaleAttempt = { path, id: "sale-1", fingerprint: saleFingerprint({ items, customer, discount, sellerUserId }) };
    act(() => first.result.current.saleDraft.hold(attempt));
    first.unmount();
    return attempt;
  }

  async function reopen(queued: boolean) {
    const saleQueued = vi.fn(async () => queued);
    const rendered = renderHook(() => usePOS(), { wrapper: ({ children }: { children: ReactNode }) => <POSProvider saleQueued={saleQueued}>{children}</POSProvider> });
    await act(async () => vi.advanceTimersByTime(0));
    return { ...rendered, saleQueued };
  }

  test("a sale already in the queue is not offered back, and its draft and attempt go", async () => {
    crashWhileRecording("offline");
    const { result, saleQueued } = await reopen(true);
    expect(saleQueued).toHaveBeenCalledWith("sale-1");
    expect(result.current.recoveredCart).toBeNull();
    expect(localStorage.getItem(KEY)).toBeNull();
    expect(localStorage.getItem(SALE_ATTEMPT_KEY)).toBeNull();
  });

  test.each([
    ["not in the queue", "offline", true, false],
    ["sent to the server", "online", false, true],
  ] as const)("a sale %s is offered, and only Recuperar hands its attempt to the cart", async (_, path, asksQueue, maybeRecorded) => {
    const attempt = crashWhileRecording(path);
    const { result, saleQueued } = await reopen(false);
    expect(saleQueued).toHaveBeenCalledTimes(asksQueue ? 1 : 0);
    expect(result.current).toMatchObject({ recoveredMaybeRecorded: maybeRecorded, itemCount: 0 });
    expect(result.current.recoveredCart?.items).toHaveLength(1);
    expect(result.current.saleDraft.attempt()).toBeNull();
    act(() => result.current.restoreCart());
    expect(result.current.itemCount).toBe(1);
    expect(result.current.saleDraft.attempt()).toEqual(attempt);
  });

  test("the next customer rung with the same products, without Recuperar, is another sale: the kept attempt is not his", async () => {
    crashWhileRecording("online");
    const { result, unmount } = await reopen(false);
    expect(result.current.recoveredCart).not.toBeNull();
    act(() => result.current.addItem(coffee));
    expect(result.current.saleDraft.attempt()).toBeNull();
    // Gone from disk as well: a second crash must not pair it with this cart's draft.
    expect(localStorage.getItem(SALE_ATTEMPT_KEY)).toBeNull();
    act(() => vi.advanceTimersByTime(DRAFT_SAVE_DELAY_MS));
    unmount();
    const after = await reopen(false);
    expect(after.result.current).toMatchObject({ recoveredMaybeRecorded: false });
    act(() => after.result.current.restoreCart());
    expect(after.result.current.saleDraft.attempt()).toBeNull();
  });
});
