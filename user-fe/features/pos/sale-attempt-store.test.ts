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

afterEach(() => {
  localStorage.clear();
  slow.readMs = 0;
  vi.useRealTimers();
});

describe("the kept sale attempt", () => {
  test.each([
    ["in IndexedDB", freshFactory(), false],
    ["where older versions kept it, with no IndexedDB to be had", refusingFactory, true],
  ])("is kept %s, and read back", async (_, factory, inLocalStorage) => {
    setKeptDbFactory(factory);
    await keepSaleAttempt(attempt, EMPTY_CART);
    expect(localStorage.getItem(LEGACY_SALE_ATTEMPT_KEY) !== null).toBe(inLocalStorage);
    expect(await readKeptSale()).toEqual({ attempt, cart: inLocalStorage ? null : EMPTY_CART, recorded: false });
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
