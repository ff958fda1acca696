// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { DRAFT_MAX_AGE_MS, DRAFT_SAVE_DELAY_MS } from "@/ui";
import { POSProvider, usePOS, type POSProviderProps } from "./POSProvider";
import { product } from "./fixtures.testing";
import { readKeptRecord } from "@/shared/offline";
import { setKeptDbFactory } from "@/shared/offline/kept-db";
import { freshFactory } from "@/shared/offline/test-db.testing";
import type { CartState } from "./cart";
import { saleFingerprint, type SaleAttempt } from "./rules";
import { KEPT_SALE_KEY, LEGACY_SALE_ATTEMPT_KEY } from "./sale-attempt-store";

const KEY = "pos-draft:cart";
const NOW = Date.UTC(2026, 5, 1, 12);
const wrapper = ({ children }: { children: ReactNode }) => <POSProvider>{children}</POSProvider>;

function openCounter() {
  const rendered = renderHook(() => usePOS(), { wrapper });
  act(() => vi.advanceTimersByTime(0));
  return rendered;
}

// The counter once it has also read what it keeps in IndexedDB.
async function openCounterSettled(props: Omit<POSProviderProps, "children"> = {}) {
  const rendered = renderHook(() => usePOS(), { wrapper: ({ children }: { children: ReactNode }) => <POSProvider {...props}>{children}</POSProvider> });
  await act(async () => vi.advanceTimersByTime(0));
  await act(async () => {
    await readKeptRecord(KEPT_SALE_KEY);
  });
  await act(async () => {
    await Promise.resolve();
  });
  return rendered;
}

function storedItems(): number | null {
  const text = localStorage.getItem(KEY);
  return text === null ? null : (JSON.parse(text).data.items as unknown[]).length;
}

beforeEach(() => {
  // The in-memory IndexedDB schedules with setImmediate, which stays real.
  vi.useFakeTimers({ now: NOW, toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval", "Date"] });
  localStorage.clear();
  setKeptDbFactory(freshFactory());
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("POSProvider", () => {
  test("a cart of three items survives a reload as a draft; Recuperar brings it back, Descartar drops it", async () => {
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

    const second = await openCounterSettled();
    expect(second.result.current.recoveredCart?.items.map((line) => line.quantity)).toEqual([1, 2]);
    act(() => second.result.current.restoreCart());
    expect(second.result.current).toMatchObject({ itemCount: 3, discount: 2, recoveredCart: null });
    second.unmount();

    const third = await openCounterSettled();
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
  const cartOf = ({ items, customer, discount, sellerUserId }: CartState): CartState => ({ items, customer, discount, sellerUserId });

  // The first counter: a cart of one coffee confirmed, its attempt on disk, and the process gone
  // before the sale's draft was released.
  async function crashWhileRecording(path: SaleAttempt["path"], { coffees = 1 } = {}) {
    const first = openCounter();
    for (let added = 0; added < coffees; added += 1) act(() => first.result.current.addItem(coffee));
    const cart = cartOf(first.result.current);
    const attempt: SaleAttempt = { path, id: "sale-1", fingerprint: saleFingerprint(cart) };
    await act(() => first.result.current.saleDraft.hold(attempt, cart));
    return { first, attempt };
  }

  // What the counter keeps on disk, once every write asked for has committed.
  const keptOnDisk = () => readKeptRecord(KEPT_SALE_KEY);

  async function reopen(queued: boolean) {
    const saleQueued = vi.fn(async () => queued);
    return { ...(await openCounterSettled({ saleQueued })), saleQueued };
  }

  test("a sale already in the queue is not offered back, and its draft and attempt go", async () => {
    (await crashWhileRecording("offline")).first.unmount();
    const { result, saleQueued } = await reopen(true);
    expect(saleQueued).toHaveBeenCalledWith("sale-1");
    expect(result.current.recoveredCart).toBeNull();
    expect(localStorage.getItem(KEY)).toBeNull();
    expect(await keptOnDisk()).toBeUndefined();
  });

  test.each([
    ["not in the queue", "offline", true, false],
    ["sent to the server", "online", false, true],
  ] as const)("a sale %s is offered, and only Recuperar hands its attempt to the cart", async (_, path, asksQueue, maybeRecorded) => {
    const { first, attempt } = await crashWhileRecording(path);
    first.unmount();
    const { result, saleQueued } = await reopen(false);
    expect(saleQueued).toHaveBeenCalledTimes(asksQueue ? 1 : 0);
    expect(result.current).toMatchObject({ recoveredMaybeRecorded: maybeRecorded, itemCount: 0 });
    expect(result.current.recoveredCart?.items).toHaveLength(1);
    expect(result.current.saleDraft.attempt()).toBeNull();
    act(() => result.current.restoreCart());
    expect(result.current.itemCount).toBe(1);
    expect(result.current.saleDraft.attempt()).toEqual(attempt);
  });

  test("killed just after the sale went out, with the last writes to localStorage lost, the cart sent comes back with its attempt", async () => {
    const first = openCounter();
    act(() => first.result.current.addItem(coffee));
    act(() => vi.advanceTimersByTime(DRAFT_SAVE_DELAY_MS));
    act(() => first.result.current.addItem(coffee));
    // What localStorage had on disk when the process died: the draft of one coffee.
    const onDisk = { ...localStorage };
    const cart = cartOf(first.result.current);
    const attempt: SaleAttempt = { path: "online", id: "sale-1", fingerprint: saleFingerprint(cart) };
    await act(() => first.result.current.saleDraft.hold(attempt, cart));
    first.unmount();
    localStorage.clear();
    for (const [key, value] of Object.entries(onDisk)) localStorage.setItem(key, value);

    const { result } = await reopen(false);
    expect(result.current.recoveredMaybeRecorded).toBe(true);
    expect(result.current.recoveredCart?.items.map((line) => line.quantity)).toEqual([2]);
    act(() => result.current.restoreCart());
    expect(result.current.saleDraft.attempt()).toEqual(attempt);
  });

  test("a sale on record whose draft outlived the crash is not offered back; the next cart ends its attempt", async () => {
    const { first } = await crashWhileRecording("online");
    const draftBeforeRelease = localStorage.getItem(KEY)!;
    act(() => first.result.current.saleDraft.release());
    act(() => first.result.current.clearCart());
    // "Nova venda" clears the counter once more.
    act(() => first.result.current.clearCart());
    first.unmount();
    // The draft's removal never reached the disk.
    localStorage.setItem(KEY, draftBeforeRelease);

    const { result } = await reopen(false);
    expect(result.current.recoveredCart).toBeNull();
    expect(localStorage.getItem(KEY)).toBeNull();
    expect(await keptOnDisk()).toMatchObject({ recorded: true });
    act(() => result.current.addItem(coffee));
    expect(await keptOnDisk()).toBeUndefined();
  });

  test("an attempt an older version kept in localStorage is still honoured, and moves to the database", async () => {
    const first = openCounter();
    act(() => first.result.current.addItem(coffee));
    act(() => vi.advanceTimersByTime(DRAFT_SAVE_DELAY_MS));
    const attempt: SaleAttempt = { path: "online", id: "sale-old", fingerprint: saleFingerprint(cartOf(first.result.current)) };
    first.unmount();
    localStorage.setItem(LEGACY_SALE_ATTEMPT_KEY, JSON.stringify({ savedAt: NOW, data: attempt }));

    const { result } = await reopen(false);
    expect(result.current.recoveredMaybeRecorded).toBe(true);
    expect(await keptOnDisk()).toMatchObject({ attempt, recorded: false });
    expect(localStorage.getItem(LEGACY_SALE_ATTEMPT_KEY)).toBeNull();
    act(() => result.current.restoreCart());
    expect(result.current.saleDraft.attempt()).toEqual(attempt);
  });

  test("the next customer rung with the same products, without Recuperar, is another sale: the kept attempt is not his", async () => {
    (await crashWhileRecording("online")).first.unmount();
    const { result, unmount } = await reopen(false);
    expect(result.current.recoveredCart).not.toBeNull();
    act(() => result.current.addItem(coffee));
    expect(result.current.saleDraft.attempt()).toBeNull();
    // Gone from disk as well: a second crash must not pair it with this cart's draft.
    expect(await keptOnDisk()).toBeUndefined();
    act(() => vi.advanceTimersByTime(DRAFT_SAVE_DELAY_MS));
    unmount();
    const after = await reopen(false);
    expect(after.result.current).toMatchObject({ recoveredMaybeRecorded: false });
    act(() => after.result.current.restoreCart());
    expect(after.result.current.saleDraft.attempt()).toBeNull();
  });
});
