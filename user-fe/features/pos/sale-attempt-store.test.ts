// @vitest-environment jsdom
import { afterEach, describe, expect, test, vi } from "vitest";
import { setKeptDbFactory } from "@/shared/offline/kept-db";
import { freshFactory } from "@/shared/offline/test-db.testing";
import { EMPTY_CART } from "./cart";
import type { SaleAttempt } from "./rules";
import { keepSaleAttempt, LEGACY_SALE_ATTEMPT_KEY, readKeptSale } from "./sale-attempt-store";

// The database as it answers on a busy computer: a read held for `readMs`, when set.
const slow = vi.hoisted(() => ({ readMs: 0, value: undefined as unknown }));
vi.mock("@/shared/offline", async (original) => {
  const actual = await original<typeof import("@/shared/offline")>();
  return {
    ...actual,
    readKeptRecord: (key: string) =>
      slow.readMs === 0 ? actual.readKeptRecord(key) : new Promise((resolve) => setTimeout(() => resolve(slow.value), slow.readMs)),
  };
});

const attempt: SaleAttempt = { path: "online", id: "sale-1", fingerprint: "[]" };

// An IndexedDB that refuses to open, as a browser in a private window may.
const refusingFactory = {
  ...freshFactory(),
  indexedDB: {
    open: () => {
      throw new DOMException("IndexedDB is unavailable", "InvalidStateError");
    },
    deleteDatabase: () => {
      throw new DOMException("IndexedDB is unavailable", "InvalidStateError");
    },
    cmp: () => 0,
    databases: async () => [],
  } as unknown as IDBFactory,
};

// An IndexedDB whose open never answers, as a stalled web view's storage process.
function stalledFactory() {
  const fresh = freshFactory();
  const real = fresh.indexedDB;
  return { ...fresh, indexedDB: { open: () => ({}), deleteDatabase: () => ({}), cmp: (a: unknown, b: unknown) => real.cmp(a, b), databases: async () => [] } as unknown as IDBFactory };
}

afterEach(() => {
  localStorage.clear();
  slow.readMs = 0;
  vi.useRealTimers();
});

describe("the kept sale attempt", () => {
  test("is kept in IndexedDB, and read back", async () => {
    setKeptDbFactory(freshFactory());
    expect(await keepSaleAttempt(attempt, EMPTY_CART)).toBe(true);
    expect(await readKeptSale()).toEqual({ attempt, cart: EMPTY_CART, recorded: false });
  });

  // localStorage is no place for it: in the shell it reaches the disk after the sale has gone.
  test.each([
    ["refuses to open", refusingFactory],
    ["does not answer within the limit", stalledFactory()],
  ])("with a database that %s is not kept, and nothing goes to localStorage", async (_, factory) => {
    setKeptDbFactory(factory);
    expect(await keepSaleAttempt(attempt, EMPTY_CART, Date.now(), 50)).toBe(false);
    expect(localStorage.getItem(LEGACY_SALE_ATTEMPT_KEY)).toBeNull();
  });

  test("read back as the counter opens, waits for a database slower than the keep's limit", async () => {
    vi.useFakeTimers();
    slow.readMs = 10_000;
    slow.value = { savedAt: Date.now(), attempt, cart: EMPTY_CART, recorded: false };
    const read = readKeptSale();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(await read).toEqual({ attempt, cart: EMPTY_CART, recorded: false });
  });
});
