// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { DEFAULT_PRINTER_SETTINGS } from "@/shared/printing";
import { addItem, EMPTY_CART } from "../cart";
import { product } from "../fixtures.testing";
import { saleDocument } from "../receipt";
import { opensDrawer } from "../sale-outcome";
import type { FinishedSale } from "./useSaleRecording";
import { useSalePrinting } from "./useSalePrinting";

const printDirect = vi.fn();
vi.mock("@/shared/printing/printer-settings", async (original) => ({
  ...(await original<typeof import("@/shared/printing/printer-settings")>()),
  canPrintDirect: (settings: { printer: string | null } | null) => settings?.printer != null,
}));
vi.mock("@/shared/printing/print-direct", async (original) => ({
  ...(await original<typeof import("@/shared/printing/print-direct")>()),
  printDirect: (...args: unknown[]) => printDirect(...args),
}));

const settings = { ...DEFAULT_PRINTER_SETTINGS, printer: "balcao", autoPrint: true };

function finished(id: string, payments: { method: string; amount: number }[]): FinishedSale {
  return {
    result: { status: "autorizada", nfceNumber: null, sale: { id, payments, date: "2026-06-01T12:00:00Z", operator: "caixa@loja.test" } } as never,
    queued: false,
    recordedEarlier: false,
    recordedHere: false,
    cart: { ...EMPTY_CART, items: addItem([], product({ price: 40 })) },
    itemCount: 1,
    subtotal: 40,
    total: 40,
    paymentsSent: payments,
    cashReceived: null,
  };
}

function render(sale: FinishedSale | null, showing: boolean, built = true) {
  return renderHook(
    ({ sale, showing, built }) =>
      useSalePrinting({
        finished: sale,
        showing,
        settings,
        document: sale && built ? saleDocument(sale, { company: null, fallbackName: "Loja", paper: "bobina80" }) : null,
        printThroughDialog: () => {},
      }),
    { initialProps: { sale, showing, built } },
  );
}

beforeEach(() => {
  vi.useFakeTimers();
  printDirect.mockReset().mockResolvedValue(undefined);
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("printing the finished sale", () => {
  test("a sale shown before its printout's code has loaded prints once the document is there", async () => {
    const cashSale = finished("sale-1", [{ method: "dinheiro", amount: 50 }]);
    const { rerender } = render(cashSale, true, false);
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(printDirect).not.toHaveBeenCalled();
    rerender({ sale: cashSale, showing: true, built: true });
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(printDirect).toHaveBeenCalledTimes(1);
  });

  test("prints each sale once by itself; showing the same sale again does not print it again", async () => {
    const cashSale = finished("sale-1", [{ method: "dinheiro", amount: 50 }]);
    const { rerender, result } = render(cashSale, true);
    await act(() => vi.advanceTimersByTimeAsync(0));
    rerender({ sale: cashSale, showing: false, built: true });
    rerender({ sale: cashSale, showing: true, built: true });
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(printDirect).toHaveBeenCalledTimes(1);
    expect(printDirect.mock.calls[0]![2]).toEqual({ cash: true });
    expect(result.current.state).toEqual({ kind: "ok" });

    const pixSale = finished("sale-2", [{ method: "pix", amount: 40 }]);
    rerender({ sale: pixSale, showing: true, built: true });
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(printDirect).toHaveBeenCalledTimes(2);
    expect(printDirect.mock.calls[1]![2]).toEqual({ cash: false });

    await act(() => result.current.printNow());
    expect(printDirect).toHaveBeenCalledTimes(3);
  });

  test("a failed print is reported and leaves the sale as it is", async () => {
    printDirect.mockRejectedValueOnce(new Error("Impressora desligada"));
    const { result } = render(finished("sale-3", [{ method: "pix", amount: 40 }]), true);
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(result.current.state.kind).toBe("error");
  });

  test.each([
    [[{ method: "pix", amount: 40 }], false],
    [[{ method: "pix", amount: 20 }, { method: "dinheiro", amount: 30 }], true],
  ])("the drawer opens for %j: %s", (payments, expected) => {
    expect(opensDrawer(finished("s", payments))).toBe(expected);
  });

  test("a recorded sale shown again after a restart is a reprint: not printed by itself, and printed on request without the drawer", async () => {
    const cashSale = { ...finished("sale-4", [{ method: "dinheiro", amount: 50 }]), reprint: true };
    const { result } = render(cashSale, true);
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(printDirect).not.toHaveBeenCalled();
    await act(() => result.current.printNow());
    expect(printDirect).toHaveBeenCalledTimes(1);
    expect(printDirect.mock.calls[0]![2]).toEqual({ cash: false });
  });
});
