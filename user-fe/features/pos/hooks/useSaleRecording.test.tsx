// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { ApiError, NetworkError } from "@/shared/api";
import { INACTIVE_OFFLINE_SYNC, type OfflineSaleAnswer, type OfflineSyncContext } from "@/shared/offline";
import { addItem, addSerializedItem, EMPTY_CART } from "../cart";
import { product, unit } from "../fixtures.testing";
import { SALE_FLOW_TEXTS } from "../texts";
import type { SaleDraft } from "../POSProvider";
import { KEY_USED_WITH_OTHER_DATA, type SaleAttempt } from "../rules";
import { useSaleRecording, type SaleCheckout } from "./useSaleRecording";

const createSale = vi.fn();
vi.mock("@/features/sales/api", async (original) => ({ ...(await original<object>()), salesApi: { createSale: (...args: unknown[]) => createSale(...args), emitNfce: vi.fn() } }));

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
    operator: "Carla Caixa",
  };
}

function recordedResult() {
  return { status: "autorizada", nfceNumber: null, sale: { id: "sale-1", payments: [], date: "2026-06-01T12:00:00Z" } };
}

// The draft as the provider keeps it, in memory.
function memoryDraft(): SaleDraft {
  let kept: SaleAttempt | null = null;
  return {
    attempt: () => kept,
    hold: async (attempt) => {
      kept = attempt;
      return true;
    },
    release: () => (kept = null),
    forgetAttempt: () => (kept = null),
    acknowledge: () => {},
  };
}

const keys = () => createSale.mock.calls.map((call) => (call[1] as { idempotencyKey: string }).idempotencyKey);

beforeEach(() => createSale.mockReset());
afterEach(() => {
  vi.useRealTimers();
  cleanup();
});

describe("recording a sale", () => {
  test("a lost answer keeps the key for the retry; a refusal or an edit makes a new one; success clears the cart", async () => {
    const onRecorded = vi.fn();
    const onRegisterRefused = vi.fn();
    const draft = memoryDraft();
    const { result } = renderHook(() => useSaleRecording({ offline: INACTIVE_OFFLINE_SYNC, draft, onRecorded, onRegisterRefused }));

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
    ["a lost connection", new NetworkError(new TypeError("fetch failed")), true, false],
    ["a server failure", new ApiError(502, "Bad gateway"), true, false],
    ["the first try still running", new ApiError(409, "Uma requisição com esta chave de idempotência ainda está em andamento."), true, false],
    ["a closed register", new ApiError(422, "Esta loja só vende com o caixa aberto. Abra o caixa para vender."), false, true],
    ["a refused payment", new ApiError(422, "Pagamento 1: valor inválido."), false, false],
  ])("after %s the retry keeps the key only when the sale may be on record, and only a closed register re-opens it", async (_, error, maybeRecorded, registerRefused) => {
    const onRegisterRefused = vi.fn();
    const draft = memoryDraft();
    const { result } = renderHook(() => useSaleRecording({ offline: INACTIVE_OFFLINE_SYNC, draft, onRecorded: () => {}, onRegisterRefused }));
    createSale.mockRejectedValueOnce(error);
    await act(() => result.current.confirm(checkout()));
    expect(result.current.failure).toEqual({ message: expect.any(String), maybeRecorded });
    expect(onRegisterRefused).toHaveBeenCalledTimes(registerRefused ? 1 : 0);
    createSale.mockResolvedValueOnce(recordedResult());
    await act(() => result.current.confirm(checkout()));
    const [first, second] = keys();
    expect(second === first).toBe(maybeRecorded);
  });

  test.each([
    ["pendente", "pending"],
    ["contingencia", "danfe"],
    ["rejeitada", "rejection"],
  ])("a sale answered %s opens the %s view", async (status, view) => {
    const draft = memoryDraft();
    const { result } = renderHook(() => useSaleRecording({ offline: INACTIVE_OFFLINE_SYNC, draft, onRecorded: () => {}, onRegisterRefused: () => {} }));
    createSale.mockResolvedValueOnce({ ...recordedResult(), status });
    await act(() => result.current.confirm(checkout()));
    expect(result.current.resultView).toBe(view);
  });
});

describe("the attempt on disk before the sale goes out", () => {
  // A kill right after the request left must find the attempt on disk: the request waits for it,
  // and a keep that fails (a disk or a web view that never answered) sends nothing at all.
  test.each([
    ["online, kept", false, true],
    ["offline, kept", true, true],
    ["online, never kept", false, false],
    ["offline, never kept", true, false],
  ] as const)("%s: nothing is sent before the keep answers, and only a kept attempt is sent", async (_, local, onDisk) => {
    vi.useFakeTimers();
    let answerKeep: (kept: boolean) => void = () => {};
    const memory = memoryDraft();
    const forgetAttempt = vi.spyOn(memory, "forgetAttempt");
    const draft: SaleDraft = { ...memory, hold: () => new Promise<boolean>((resolve) => (answerKeep = resolve)) };
    const recordSale = vi
      .fn()
      .mockImplementation(async (_request, _summary, options: { saleId: string }) => ({ saleId: options.saleId, occurredAt: "2026-06-01T12:00:00.000Z", state: "pending", flags: [], reason: null }));
    const offline = { ...INACTIVE_OFFLINE_SYNC, catalog: { ...INACTIVE_OFFLINE_SYNC.catalog, local }, recordSale };
    const onRecorded = vi.fn();
    createSale.mockResolvedValueOnce(recordedResult());
    const { result } = renderHook(() => useSaleRecording({ offline, draft, onRecorded, onRegisterRefused: () => {} }));
    let confirmed: Promise<void> = Promise.resolve();
    act(() => {
      confirmed = result.current.confirm(checkout());
    });
    await act(() => vi.advanceTimersByTimeAsync(5_000));
    expect(createSale.mock.calls.length + recordSale.mock.calls.length).toBe(0);
    expect(result.current.keeping).toBe(true);
    await act(async () => {
      answerKeep(onDisk);
      await confirmed;
    });
    vi.useRealTimers();
    expect(result.current.keeping).toBe(false);
    expect(createSale.mock.calls.length + recordSale.mock.calls.length).toBe(onDisk ? 1 : 0);
    expect(result.current.finished !== null).toBe(onDisk);
    expect(onRecorded).toHaveBeenCalledTimes(onDisk ? 1 : 0);
    if (!onDisk) {
      expect(result.current.failure).toEqual({ message: SALE_FLOW_TEXTS.keepFailed, maybeRecorded: false });
      expect(forgetAttempt).toHaveBeenCalled();
      expect(result.current.saving).toBe(false);
    }
  });

  test("a keep that fails for a sale sent before keeps its key: the server may hold the sale under it", async () => {
    const draft = memoryDraft();
    const { result } = renderHook(() => useSaleRecording({ offline: INACTIVE_OFFLINE_SYNC, draft, onRecorded: () => {}, onRegisterRefused: () => {} }));
    createSale.mockRejectedValueOnce(new NetworkError(new TypeError("fetch failed")));
    await act(() => result.current.confirm(checkout()));
    const sentKey = draft.attempt()?.id;
    const hold = vi.spyOn(draft, "hold").mockResolvedValueOnce(false);
    await act(() => result.current.confirm(checkout()));
    expect(hold).toHaveBeenCalled();
    expect(createSale).toHaveBeenCalledTimes(1);
    expect(result.current.failure?.message).toBe(SALE_FLOW_TEXTS.keepFailed);
    createSale.mockResolvedValueOnce(recordedResult());
    await act(() => result.current.confirm(checkout()));
    expect(keys()).toEqual([sentKey, sentKey]);
  });
});

describe("a sale that may be on record", () => {
  test("is retried the way it first went, under the same key, even once the local copy is ready", async () => {
    const recordSale = vi.fn();
    let offline: OfflineSyncContext = INACTIVE_OFFLINE_SYNC;
    const draft = memoryDraft();
    const { result, rerender } = renderHook(() => useSaleRecording({ offline, draft, onRecorded: () => {}, onRegisterRefused: () => {} }));
    createSale.mockRejectedValueOnce(new NetworkError(new TypeError("fetch failed")));
    await act(() => result.current.confirm(checkout()));

    offline = { ...INACTIVE_OFFLINE_SYNC, catalog: { ...INACTIVE_OFFLINE_SYNC.catalog, local: true }, recordSale };
    rerender();
    createSale.mockResolvedValueOnce(recordedResult());
    await act(() => result.current.confirm(checkout()));
    expect(recordSale).not.toHaveBeenCalled();
    const [first, second] = keys();
    expect(second).toBe(first);
    expect(draft.attempt()).toBeNull();
  });

  test("offline, a failure after the queue was written retries with the same sale id; a release comes once it is queued", async () => {
    const draft = memoryDraft();
    const release = vi.spyOn(draft, "release");
    const recordSale = vi
      .fn()
      .mockRejectedValueOnce(new Error("disco cheio"))
      .mockImplementationOnce(async (_request, _summary, options: { saleId: string; onQueued: () => void }) => {
        options.onQueued();
        return { saleId: options.saleId, occurredAt: "2026-06-01T12:00:00.000Z", state: "pending", flags: [], reason: null };
      });
    const offline = { ...INACTIVE_OFFLINE_SYNC, catalog: { ...INACTIVE_OFFLINE_SYNC.catalog, local: true }, recordSale };
    const { result } = renderHook(() => useSaleRecording({ offline, draft, onRecorded: () => {}, onRegisterRefused: () => {} }));
    await act(() => result.current.confirm(checkout()));
    expect(result.current.failure).toEqual({ message: SALE_FLOW_TEXTS.saleFailed, maybeRecorded: false });
    expect(draft.attempt()?.path).toBe("offline");
    expect(release).not.toHaveBeenCalled();
    await act(() => result.current.confirm(checkout()));
    const [first, second] = recordSale.mock.calls.map((call) => (call[2] as { saleId: string }).saleId);
    expect(second).toBe(first);
    expect(release).toHaveBeenCalled();
    expect(result.current.finished?.result.sale.id).toBe(first);
  });
});

describe("a sale whose online answer never came", () => {
  const lost = () => new NetworkError(new TypeError("fetch failed"));
  const paidBy = (method: string): SaleCheckout => ({ ...checkout(), payments: [{ method, amount: 10 }] });

  test("confirmed again paid another way keeps its key, and the sale the server recorded first is the one shown", async () => {
    const draft = memoryDraft();
    const onRecorded = vi.fn();
    const { result } = renderHook(() => useSaleRecording({ offline: INACTIVE_OFFLINE_SYNC, draft, onRecorded, onRegisterRefused: () => {} }));
    createSale.mockRejectedValueOnce(lost());
    await act(() => result.current.confirm(paidBy("pix")));

    createSale.mockRejectedValueOnce(new ApiError(422, KEY_USED_WITH_OTHER_DATA));
    const recorded = { ...recordedResult(), sale: { ...recordedResult().sale, payments: [{ method: "pix", amount: 10 }] } };
    createSale.mockResolvedValueOnce(recorded);
    await act(() => result.current.confirm({ ...paidBy("dinheiro"), cashReceived: 20 }));

    expect(new Set(keys()).size).toBe(1);
    expect(createSale.mock.calls.map((call) => (call[0] as { payments: Array<{ method: string }> }).payments[0]!.method)).toEqual(["pix", "dinheiro", "pix"]);
    expect(onRecorded).toHaveBeenCalledTimes(1);
    expect(result.current.finished).toMatchObject({ recordedEarlier: true, paymentsSent: [{ method: "pix", amount: 10 }], cashReceived: null, result: recorded });
    expect(draft.attempt()).toBeNull();
  });

  test("paid another way and not on record, it is recorded as now paid, under the same key", async () => {
    const draft = memoryDraft();
    const { result } = renderHook(() => useSaleRecording({ offline: INACTIVE_OFFLINE_SYNC, draft, onRecorded: () => {}, onRegisterRefused: () => {} }));
    createSale.mockRejectedValueOnce(lost());
    await act(() => result.current.confirm(paidBy("pix")));
    createSale.mockResolvedValueOnce(recordedResult());
    await act(() => result.current.confirm(paidBy("dinheiro")));
    expect(new Set(keys()).size).toBe(1);
    expect(createSale).toHaveBeenCalledTimes(2);
    expect(result.current.finished).toMatchObject({ recordedEarlier: false, paymentsSent: [{ method: "dinheiro", amount: 10 }] });
  });

  test.each([
    ["the local copy is ready", true, true],
    ["the local copy is not ready", false, false],
  ])("a retry that gets no answer either offers this computer's queue when %s, under the same identity", async (_name, ready, offered) => {
    const recordSale = vi.fn<OfflineSyncContext["recordSale"]>(async (_request, _summary, options) => {
      options?.onQueued?.();
      return { saleId: options!.saleId!, occurredAt: "2026-06-01T12:00:00.000Z", state: "pending", flags: [], reason: null, payments: _request.payments, alreadyQueued: false };
    });
    let offline: OfflineSyncContext = INACTIVE_OFFLINE_SYNC;
    const draft = memoryDraft();
    const { result, rerender } = renderHook(() => useSaleRecording({ offline, draft, onRecorded: () => {}, onRegisterRefused: () => {} }));
    createSale.mockRejectedValueOnce(lost());
    await act(() => result.current.confirm(checkout()));
    expect(result.current.canQueueHere).toBe(false);

    offline = { ...INACTIVE_OFFLINE_SYNC, catalog: { ...INACTIVE_OFFLINE_SYNC.catalog, local: ready }, recordSale };
    rerender();
    createSale.mockRejectedValueOnce(lost());
    await act(() => result.current.confirm(checkout()));
    expect(createSale).toHaveBeenCalledTimes(2);
    expect(result.current.failure).toMatchObject({ maybeRecorded: true, unansweredAgain: true });
    expect(result.current.canQueueHere).toBe(offered);
    if (!offered) return;

    await act(() => result.current.confirm(checkout(), { queueHere: true }));
    expect(recordSale.mock.calls.map((call) => call[2]?.saleId)).toEqual([keys()[0]]);
    expect(result.current.finished).toMatchObject({ queued: true, result: { sale: { id: keys()[0] } } });
  });
});

describe("recording a sale on the local copy", () => {
  const phone = product({ id: "p-phone", name: "Celular", price: 999, trackingType: "serialized" });

  function offlineCheckout(): SaleCheckout {
    const items = addSerializedItem(addItem([], coffee), phone, unit("unit-9"));
    return { ...checkout(), cart: { ...EMPTY_CART, items }, itemCount: 2, subtotal: 1009, total: 1009, payments: [{ method: "dinheiro", amount: "1009.00" }] };
  }

  function renderOffline(answer: Partial<OfflineSaleAnswer>) {
    const recordSale = vi.fn().mockResolvedValue({ saleId: "sale-9", occurredAt: "2026-06-01T12:00:00.000Z", state: "pending", flags: [], reason: null, payments: [{ method: "dinheiro", amount: 1009 }], alreadyQueued: false, ...answer });
    const offline = { ...INACTIVE_OFFLINE_SYNC, catalog: { ...INACTIVE_OFFLINE_SYNC.catalog, local: true }, recordSale };
    const onRecorded = vi.fn();
    const draft = memoryDraft();
    const hook = renderHook(() => useSaleRecording({ offline, draft, onRecorded, onRegisterRefused: () => {} }));
    return { ...hook, onRecorded, recordSale };
  }

  test.each([
    ["pending", true],
    ["acked", false],
  ] as const)("a sale %s answers like an online one without NFC-e, one line per cart line (queued: %s)", async (state, queued) => {
    const { result, onRecorded } = renderOffline({ state });
    await act(() => result.current.confirm(offlineCheckout()));
    expect(createSale).not.toHaveBeenCalled();
    expect(onRecorded).toHaveBeenCalledTimes(1);
    expect(result.current.finished).toMatchObject({ queued, result: { status: "autorizada", nfceEmissionType: 1, nfceKey: null } });
    const sale = result.current.finished!.result.sale;
    expect(sale).toMatchObject({ id: "sale-9", date: "2026-06-01T12:00:00.000Z", paymentMethod: "dinheiro", operator: "Carla Caixa", total: 1009 });
    expect(sale.payments).toEqual([{ method: "dinheiro", amount: 1009 }]);
    expect(sale.items.map((line) => [line.id, line.productName, line.itemId])).toEqual([
      ["sale-9:0", coffee.name, null],
      ["sale-9:1", "Celular", "unit-9"],
    ]);
  });

  test.each([
    ["paid another way", [{ method: "pix", amount: 1009 }], true],
    ["paid the same way", [{ method: "dinheiro", amount: 1009 }], false],
  ])("a sale found already queued under its id, %s, shows and prints the payments queued then", async (_, queuedPayments, differs) => {
    const { result, onRecorded } = renderOffline({ state: "pending", payments: queuedPayments, alreadyQueued: true });
    await act(() => result.current.confirm({ ...offlineCheckout(), cashReceived: 1100 }));
    expect(onRecorded).toHaveBeenCalledTimes(1);
    const finished = result.current.finished!;
    expect(finished.result.sale.payments).toEqual(queuedPayments);
    expect(finished.result.sale.paymentMethod).toBe(queuedPayments[0]!.method);
    expect(finished).toMatchObject({ recordedEarlier: differs, recordedHere: true, paymentsSent: queuedPayments, cashReceived: differs ? null : 1100 });
  });

  test.each([
    ["product_not_found", "Um produto desta venda não existe mais no cadastro da loja."],
    [null, "O servidor não conseguiu registrar."],
  ])("a refusal with reason %s is told in Portuguese and records nothing", async (reason, text) => {
    const { result, onRecorded } = renderOffline({ state: "rejected", reason });
    await act(() => result.current.confirm(offlineCheckout()));
    expect(result.current.failure).toEqual({ message: text + SALE_FLOW_TEXTS.offlineRejectedTail, maybeRecorded: false });
    expect(result.current.finished).toBeNull();
    expect(onRecorded).not.toHaveBeenCalled();
  });
});
