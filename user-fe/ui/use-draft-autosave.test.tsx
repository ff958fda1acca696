// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { DRAFT_MAX_AGE_MS } from "./draft-store";
import { DRAFT_SAVE_DELAY_MS, useDraftAutosave } from "./use-draft-autosave";

const KEY = "pos-draft:cart";
const NOW = Date.UTC(2026, 5, 1, 12);
const emptyCart = { items: [] as string[], customer: null as string | null };
const savedCart = { items: ["café"], customer: "Ana" };

function store(savedAt: number, data: unknown) {
  localStorage.setItem(KEY, JSON.stringify({ savedAt, data }));
}

function stored(): { savedAt: number; data: unknown } | null {
  const text = localStorage.getItem(KEY);
  return text === null ? null : JSON.parse(text);
}

function openPage(data: typeof emptyCart) {
  return renderHook(({ cart }) => useDraftAutosave("cart", cart, { prefix: "pos-draft:" }), {
    initialProps: { cart: data },
  });
}

function advance(ms: number) {
  act(() => vi.advanceTimersByTime(ms));
}

beforeEach(() => {
  vi.useFakeTimers({ now: NOW });
  localStorage.clear();
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("useDraftAutosave", () => {
  test.each([
    ["a day old", NOW - 24 * 60 * 60 * 1000, savedCart],
    ["just under a week old", NOW - DRAFT_MAX_AGE_MS + 1, savedCart],
  ])("a draft %s is offered", (_, savedAt, expected) => {
    store(savedAt, savedCart);
    const { result } = openPage(emptyCart);
    advance(0);
    expect(result.current).toMatchObject({ loaded: true, recovered: expected });
  });

  test("a draft older than 7 days is deleted when the page opens and nothing is recovered", () => {
    store(NOW - DRAFT_MAX_AGE_MS - 1, savedCart);
    const { result } = openPage(emptyCart);
    advance(0);
    expect(result.current.recovered).toBeNull();
    expect(result.current.loaded).toBe(true);
    expect(stored()).toBeNull();
  });

  test("unreadable JSON is ignored", () => {
    localStorage.setItem(KEY, "{not json");
    const { result } = openPage(emptyCart);
    advance(0);
    expect(result.current).toMatchObject({ loaded: true, recovered: null });
  });

  test("the empty page does not overwrite a draft on offer, so a second reload still offers it", () => {
    store(NOW - 60_000, savedCart);
    const first = openPage(emptyCart);
    advance(0);
    advance(DRAFT_SAVE_DELAY_MS * 3);
    expect(stored()?.data).toEqual(savedCart);
    first.unmount();

    const second = openPage(emptyCart);
    advance(0);
    expect(second.result.current.recovered).toEqual(savedCart);
  });

  test("accepting the offer saves the recovered cart; new work is saved 800 ms after the last change", () => {
    store(NOW - 60_000, savedCart);
    const { result, rerender } = openPage(emptyCart);
    advance(0);
    rerender({ cart: result.current.recovered as typeof emptyCart });
    advance(DRAFT_SAVE_DELAY_MS);
    expect(stored()).toEqual({ savedAt: NOW + DRAFT_SAVE_DELAY_MS, data: savedCart });

    rerender({ cart: { items: ["café", "pão"], customer: "Ana" } });
    advance(DRAFT_SAVE_DELAY_MS - 1);
    expect(stored()?.data).toEqual(savedCart);
    advance(1);
    expect(stored()?.data).toEqual({ items: ["café", "pão"], customer: "Ana" });
  });

  const leaving = () => {
    const event = new Event("beforeunload", { cancelable: true });
    window.dispatchEvent(event);
    return event.defaultPrevented;
  };

  test.each([
    ["an empty page", emptyCart],
    ["a page opened with a saved record", savedCart],
  ])("%s left as it loaded stores nothing and does not warn on leaving", (_name, loadedWith) => {
    const { rerender } = openPage(loadedWith);
    advance(0);
    rerender({ cart: { ...loadedWith } });
    advance(DRAFT_SAVE_DELAY_MS * 3);
    expect(stored()).toBeNull();
    expect(leaving()).toBe(false);
  });

  test("after discard nothing is stored until a change; clear removes the draft and the leave warning", () => {
    store(NOW - 60_000, savedCart);
    const { result, rerender } = openPage(emptyCart);
    advance(0);
    act(() => result.current.discard());
    expect(result.current.recovered).toBeNull();
    advance(DRAFT_SAVE_DELAY_MS);
    expect(stored()).toBeNull();
    expect(leaving()).toBe(false);

    rerender({ cart: { items: ["pão"], customer: null } });
    advance(DRAFT_SAVE_DELAY_MS);
    expect(stored()?.data).toEqual({ items: ["pão"], customer: null });
    expect(leaving()).toBe(true);
    act(() => result.current.clear());
    expect(stored()).toBeNull();
    expect(leaving()).toBe(false);
  });

  test("a page emptied again after a change keeps no draft and no warning", () => {
    const { rerender } = openPage(emptyCart);
    advance(0);
    rerender({ cart: savedCart });
    advance(DRAFT_SAVE_DELAY_MS);
    expect(stored()?.data).toEqual(savedCart);
    rerender({ cart: { items: [], customer: null } });
    advance(DRAFT_SAVE_DELAY_MS);
    expect(stored()).toBeNull();
    expect(leaving()).toBe(false);
  });

  test("a save scheduled before clear does not bring the draft back when its timer fires first; saveNow writes at once", () => {
    const { result, rerender } = openPage(emptyCart);
    advance(0);
    rerender({ cart: savedCart });
    act(() => result.current.saveNow());
    expect(stored()).toEqual({ savedAt: NOW, data: savedCart });
    // The page asked for the clear; its emptied data has not been rendered yet.
    act(() => result.current.clear());
    advance(DRAFT_SAVE_DELAY_MS);
    expect(stored()).toBeNull();
  });
});
