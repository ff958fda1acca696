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
import type { SaleHeldUnderKey } from "@/features/sales/api";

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

  // The counter after the restart. The server, asked with the key, answers `onServer` (by default
  // that the first try is still running, so nothing is settled by it).
  async function reopen(queued: boolean, onServer: SaleHeldUnderKey | Error = { state: "running" }) {
    const saleQueued = vi.fn(async () => (queued ? { occurredAt: "2026-06-01T12:00:00.000Z", payments: [{ method: "pix", amount: 10 }] } : null));
    const saleOnRecord = vi.fn(async () => {
      if (onServer instanceof Error) throw onServer;
      return onServer;
    });
    return { ...(await openCounterSettled({ saleQueued, saleOnRecord })), saleQueued, saleOnRecord };
  }

  test("a sale already in the queue is not offered back: it is told, with what the queue recorded, and kept as recorded", async () => {
    (await crashWhileRecording("offline")).first.unmount();
    const { result, saleQueued } = await reopen(true);
    expect(saleQueued).toHaveBeenCalledWith("sale-1");
    expect(result.current.recoveredCart).toBeNull();
    expect(result.current.recordedSale).toMatchObject({ kind: "queue", saleId: "sale-1", queued: { payments: [{ method: "pix", amount: 10 }] } });
    expect(result.current.recordedSale?.kind === "queue" && result.current.recordedSale.cart.items).toHaveLength(1);
    expect(localStorage.getItem(KEY)).toBeNull();
    expect(await keptOnDisk()).toMatchObject({ recorded: true });
  });

  test.each([
    ["the sale it holds: told, never offered to be rung again", { state: "recorded", result: { sale: { id: "sale-on-server" } } } as SaleHeldUnderKey, false, false],
    ["that it holds nothing: offered as a cart never recorded", { state: "none" } as SaleHeldUnderKey, true, false],
    ["that the first try still runs: offered as maybe recorded", { state: "running" } as SaleHeldUnderKey, true, true],
    ["nothing (no connection, or no such question)", new Error("404"), true, true],
  ] as const)("a sale sent to the server, asked with its key after the restart, when the server answers %s", async (_, onServer, offered, maybeRecorded) => {
    (await crashWhileRecording("online")).first.unmount();
    const { result, saleOnRecord } = await reopen(false, onServer);
    expect(saleOnRecord).toHaveBeenCalledWith("sale-1");
    expect(result.current.recoveredCart !== null).toBe(offered);
    expect(result.current.recoveredMaybeRecorded).toBe(maybeRecorded);
    expect(result.current.recordedSale?.kind ?? null).toBe(offered ? null : "server");
    if (!offered) expect(await keptOnDisk()).toMatchObject({ recorded: true });
  });

  test("a recovered cart that may be on record stays as it was until confirmed or put aside; the next cart is a new sale", async () => {
    const { first, attempt } = await crashWhileRecording("online", { coffees: 2 });
    first.unmount();
    const { result } = await reopen(false);
    act(() => result.current.restoreCart());
    expect(result.current.cartHeldAsRecorded).toBe(true);
    const tea = product({ id: "tea" });
    let added = true;
    act(() => {
      result.current.addItem(tea);
      added = result.current.tryAddItem(tea);
      result.current.updateQuantity("coffee", 1);
      result.current.removeItem("coffee");
      result.current.setDiscount(5);
    });
    expect(added).toBe(false);
    expect(result.current.items.map((line) => [line.product.id, line.quantity])).toEqual([["coffee", 2]]);
    expect(result.current.discount).toBe(0);
    expect(result.current.saleDraft.attempt()).toEqual(attempt);
    // Put aside: the counter is free again, and what is rung next is another sale.
    act(() => result.current.clearCart());
    expect(result.current.cartHeldAsRecorded).toBe(false);
    act(() => result.current.addItem(tea));
    expect(result.current.items).toHaveLength(1);
    expect(result.current.saleDraft.attempt()).toBeNull();
  });

  test("a recorded sale whose finished view was kept is told after a restart until it is acknowledged", async () => {
    const { first } = await crashWhileRecording("online");
    act(() => first.result.current.saleDraft.release({ shown: "sale-1" }));
    act(() => first.result.current.clearCart());
    first.unmount();
    const again = await reopen(false);
    expect(again.result.current.recordedSale).toEqual({ kind: "shown", finished: { shown: "sale-1" } });
    act(() => again.result.current.dismissRecordedSale());
    expect(again.result.current.recordedSale).toBeNull();
    await keptOnDisk();
    again.unmount();
    expect(await keptOnDisk()).toMatchObject({ recorded: true });
    const last = await reopen(false);
    expect(last.result.current.recordedSale).toBeNull();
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
