// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { ApiError, NetworkError } from "@/shared/api";
import { INACTIVE_OFFLINE_SYNC } from "@/shared/offline";
import { addItem, EMPTY_CART } from "../cart";
import { product } from "../fixtures.testing";
import { useSaleRecording, type SaleCheckout } from "./useSaleRecording";

const createSale = vi.fn();
vi.mock("@/features/sales", () => ({ salesApi: { createSale: (...args: unknown[]) => createSale(...args), emitNfce: vi.fn() } }));

const coffee = product({ price: 10 });
function checkout(discount = 0): SaleCheckout {
  return {
    cart: { ...EMPTY_CART, items: addItem([], coffee), discount },
    itemCount: 1,
    subtotal: 10,
    total: 10 - discount,
    payments: [{ method: "pix", amount: 10 - discount }],
    cashReceived: null,
    emitNfce: false,
    cashSessionId: null,
    operatorEmail: "caixa@loja.test",
  };
}

function recordedResult() {
  return { status: "autorizada", nfceNumber: null, sale: { id: "sale-1", payments: [], date: "2026-06-01T12:00:00Z" } };
}

const keys = () => createSale.mock.calls.map((call) => (call[1] as { idempotencyKey: string }).idempotencyKey);

beforeEach(() => createSale.mockReset());
afterEach(cleanup);

describe("recording a sale", () => {
  test("a lost answer keeps the key for the retry; a refusal or an edit makes a new one; success clears the cart", async () => {
    const onRecorded = vi.fn();
    const onRegisterRefused = vi.fn();
    const { result } = renderHook(() => useSaleRecording({ offline: INACTIVE_OFFLINE_SYNC, onRecorded, onRegisterRefused }));

    createSale.mockRejectedValueOnce(new NetworkError(new TypeError("fetch failed")));
    await act(() => result.current.confirm(checkout()));
    expect(result.current.failure).toEqual({ message: expect.stringContaining("Sem conexão"), maybeRecorded: true });

    createSale.mockRejectedValueOnce(new ApiError(422, "Esta loja só vende com o caixa aberto."));
    await act(() => result.current.confirm(checkout()));
    expect(onRegisterRefused).toHaveBeenCalledTimes(1);
    expect(result.current.failure).toEqual({ message: "Esta loja só vende com o caixa aberto.", maybeRecorded: false });

    createSale.mockRejectedValueOnce(new NetworkError(new TypeError("fetch failed")));
    await act(() => result.current.confirm(checkout()));
    createSale.mockRejectedValueOnce(new NetworkError(new TypeError("fetch failed")));
    await act(() => result.current.confirm(checkout(1)));
    createSale.mockResolvedValueOnce(recordedResult());
    await act(() => result.current.confirm(checkout(1)));

    const [first, second, third, fourth, fifth] = keys();
    expect(second).toBe(first);
    expect(third).not.toBe(second);
    expect(fourth).not.toBe(third);
    expect(fifth).toBe(fourth);
    expect(onRecorded).toHaveBeenCalledTimes(1);
    expect(result.current.resultView).toBe("danfe");
    expect(result.current.finished?.cart.items).toHaveLength(1);
  });

  test.each([
    ["pendente", "pending"],
    ["contingencia", "danfe"],
    ["rejeitada", "rejection"],
  ])("a sale answered %s opens the %s view", async (status, view) => {
    const { result } = renderHook(() => useSaleRecording({ offline: INACTIVE_OFFLINE_SYNC, onRecorded: () => {}, onRegisterRefused: () => {} }));
    createSale.mockResolvedValueOnce({ ...recordedResult(), status });
    await act(() => result.current.confirm(checkout()));
    expect(result.current.resultView).toBe(view);
  });
});
