// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { OrderInvoice } from "../api";
import { SENDING_POLL_MS, useSendingPoll } from "./useSendingPoll";

const emission = (stage: OrderInvoice["stage"], id = "oi-1") => ({ id, stage, revision: 2 }) as OrderInvoice;

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("useSendingPoll", () => {
  it("asks once 8 s after each answer while the emission is sending, and stops on unmount", () => {
    const sync = vi.fn(async () => {});
    const { rerender, unmount } = renderHook(({ invoice }) => useSendingPoll(invoice, sync), { initialProps: { invoice: emission("sending") } });
    act(() => vi.advanceTimersByTime(SENDING_POLL_MS - 1));
    expect(sync).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(sync.mock.calls).toEqual([["oi-1"]]);
    act(() => vi.advanceTimersByTime(3 * SENDING_POLL_MS));
    expect(sync).toHaveBeenCalledTimes(1);
    // The answer, still sending, starts the next wait.
    rerender({ invoice: emission("sending") });
    act(() => vi.advanceTimersByTime(SENDING_POLL_MS));
    expect(sync).toHaveBeenCalledTimes(2);
    rerender({ invoice: emission("sending") });
    unmount();
    act(() => vi.advanceTimersByTime(10 * SENDING_POLL_MS));
    expect(sync).toHaveBeenCalledTimes(2);
  });

  it("does not ask for an emission that is not sending, and a new emission cancels the wait", () => {
    const sync = vi.fn(async () => {});
    const { rerender } = renderHook(({ invoice }) => useSendingPoll(invoice, sync), { initialProps: { invoice: emission("sending") as OrderInvoice | null } });
    act(() => vi.advanceTimersByTime(SENDING_POLL_MS / 2));
    rerender({ invoice: emission("issued") });
    act(() => vi.advanceTimersByTime(10 * SENDING_POLL_MS));
    rerender({ invoice: null });
    act(() => vi.advanceTimersByTime(10 * SENDING_POLL_MS));
    expect(sync).not.toHaveBeenCalled();
    rerender({ invoice: emission("sending", "oi-2") });
    act(() => vi.advanceTimersByTime(SENDING_POLL_MS));
    expect(sync.mock.calls).toEqual([["oi-2"]]);
  });
});
