// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ExternalBoleto, ExternalBoletoScan, OverdueCustomerGroup } from "@/features/billing";
import { OVERDUE_TEXTS as O, SITE_BOLETOS_TEXTS as S } from "../batch-texts";
import { WAIT } from "@/shared/wait-limit.testing";

const api = vi.hoisted(() => ({
  getExternalBoletosScan: vi.fn(),
  startExternalBoletosScan: vi.fn(),
  attachExternalBoleto: vi.fn(),
  createReceivableFromExternalBoleto: vi.fn(),
  listOverdueBoletos: vi.fn(),
  shareTitleLink: vi.fn(),
  createSendLog: vi.fn(),
}));
vi.mock("@/features/billing/api", async (original) => {
  const actual = await original<typeof import("@/features/billing/api")>();
  return { ...actual, billingApi: { ...actual.billingApi, ...api } };
});
const finance = vi.hoisted(() => ({ listFinanceCategories: vi.fn() }));
vi.mock("@/shared/finance-categories/api", () => ({ financeCategoriesApi: finance }));
const copied = vi.hoisted(() => vi.fn());
vi.mock("@/shared/platform/copy-text", () => ({ copyText: (text: string | Promise<string>) => copied(text) }));

const { ToastProvider } = await import("@/shared/store-context");
const { ExternalBoletosDialog } = await import("./ExternalBoletosDialog");
const { OverdueCollectionDialog } = await import("./OverdueCollectionDialog");

const siteSlip = (fields: Partial<ExternalBoleto> = {}): ExternalBoleto => ({
  nossoNumero: "00031285570000000503", payerName: null, payerDocument: null, amount: 70, dueDate: "2030-03-10", status: "registrado",
  customerId: null, customerName: null, suggestion: null, candidates: [], ...fields,
});
const done = (pending: ExternalBoleto[]): ExternalBoletoScan => ({
  status: "done", error: null, result: { from: "2030-01-01", to: "2030-03-01", scannedAt: "2030-03-01T12:00:00Z", sequenceBumpedTo: null, pending, truncated: false },
});
const running: ExternalBoletoScan = { status: "running", error: null, result: null };

function site(open = true, onChanged = vi.fn()) {
  const view = render(
    <ToastProvider>
      <ExternalBoletosDialog open={open} onClose={() => {}} onChanged={onChanged} />
    </ToastProvider>,
  );
  return { view, onChanged };
}

beforeEach(() => {
  Object.values(api).forEach((mock) => mock.mockReset());
  finance.listFinanceCategories.mockResolvedValue([{ id: "cat-in-sales", name: "Vendas", direction: "in", parentId: "cat-in", active: true }]);
  copied.mockReset();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("ExternalBoletosDialog", () => {
  it("a double click on Criar conta a receber creates one receivable; the slip leaves the list and closing reloads the page", async () => {
    api.getExternalBoletosScan.mockResolvedValue(done([siteSlip()]));
    let finish!: () => void;
    api.createReceivableFromExternalBoleto.mockReturnValue(new Promise((resolve) => (finish = () => resolve({}))));
    const { onChanged } = site();
    const create = await screen.findByRole("button", { name: S.create });
    await waitFor(() => expect((screen.getByLabelText(S.category) as HTMLSelectElement).value).toBe("cat-in-sales"));
    fireEvent.click(create);
    fireEvent.click(create);
    expect(api.createReceivableFromExternalBoleto).toHaveBeenCalledTimes(1);
    expect(api.createReceivableFromExternalBoleto).toHaveBeenCalledWith("00031285570000000503", "cat-in-sales", { idempotencyKey: expect.any(String) });
    await act(async () => finish());
    await screen.findByText(S.nonePending);
    fireEvent.click(screen.getAllByRole("button", { name: S.close }).at(-1)!);
    expect(onChanged).toHaveBeenCalledTimes(1);
  });

  it("Apontar nesta conta retried after a lost answer goes under the first key, and the slip then leaves the list", async () => {
    const { NetworkError } = await import("@/shared/api");
    const suggestion = { installmentId: "tit-1-inst-2", description: "Pedido 12", number: 2, dueDate: "2030-03-10", amount: 70 };
    api.getExternalBoletosScan.mockResolvedValue(done([siteSlip({ suggestion, candidates: [suggestion] })]));
    api.attachExternalBoleto.mockRejectedValueOnce(new NetworkError(new Error("lost"))).mockResolvedValue({});
    site();
    fireEvent.click(await screen.findByRole("button", { name: S.attachSuggested }));
    await screen.findByRole("alert");
    fireEvent.click(screen.getByRole("button", { name: S.attachSuggested }));
    await screen.findByText(S.nonePending);
    const calls = api.attachExternalBoleto.mock.calls as [string, string, { idempotencyKey: string }][];
    expect(calls.map(([, installment]) => installment)).toEqual(["tit-1-inst-2", "tit-1-inst-2"]);
    expect(calls[1]![2].idempotencyKey).toBe(calls[0]![2].idempotencyKey);
  });

  it("a scan still running when the dialog closes is polled again when it opens, and its result shows", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: false });
    api.getExternalBoletosScan.mockResolvedValue(running);
    const { view } = site();
    await vi.waitFor(() => expect(screen.getByText(S.running)).toBeTruthy(), WAIT);
    view.rerender(
      <ToastProvider>
        <ExternalBoletosDialog open={false} onClose={() => {}} onChanged={() => {}} />
      </ToastProvider>,
    );
    await act(async () => vi.advanceTimersByTimeAsync(10_000));
    expect(api.getExternalBoletosScan).toHaveBeenCalledTimes(1);
    api.getExternalBoletosScan.mockResolvedValueOnce(running).mockResolvedValue(done([siteSlip({ payerName: "Ana" })]));
    view.rerender(
      <ToastProvider>
        <ExternalBoletosDialog open onClose={() => {}} onChanged={() => {}} />
      </ToastProvider>,
    );
    await vi.waitFor(() => expect(api.getExternalBoletosScan).toHaveBeenCalledTimes(2), WAIT);
    await act(async () => vi.advanceTimersByTimeAsync(3_000));
    await vi.waitFor(() => expect(screen.getByText("Boleto 503 · Ana")).toBeTruthy(), WAIT);
    expect(api.getExternalBoletosScan).toHaveBeenCalledTimes(3);
  });
});

describe("OverdueCollectionDialog", () => {
  const group = (lastSentAt: string | null): OverdueCustomerGroup => ({
    customerId: "c1", customerName: "João da Silva", phone: "11987654321", email: null, total: 150, maxDaysLate: 1, lastSentAt,
    boletos: [{ chargeId: "s1", titleId: "t1", description: "Pedido 12", number: 2, amount: 150, dueDate: "2030-03-10" }],
  });

  it("copies the charge, logs it on the title with the phone, and the group then shows its last charge", async () => {
    api.listOverdueBoletos.mockResolvedValueOnce([group(null)]).mockResolvedValue([group("2030-03-11T15:30:00Z")]);
    api.shareTitleLink.mockResolvedValue({ token: "tok", customerName: "João da Silva", phone: "11987654321" });
    api.createSendLog.mockResolvedValue({});
    copied.mockImplementation(async (text: Promise<string>) => Boolean(await text));
    render(
      <ToastProvider>
        <OverdueCollectionDialog open onClose={() => {}} />
      </ToastProvider>,
    );
    await screen.findByText(O.neverSent);
    expect(screen.getByRole("button", { name: O.email }).hasAttribute("disabled")).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: O.copy }));
    await screen.findByText(/Última cobrança registrada em 11\/03\/2030/);
    expect(api.createSendLog).toHaveBeenCalledWith({ titleId: "t1", recipient: "11987654321", count: 1 }, { idempotencyKey: expect.any(String) });
    const text = await (copied.mock.calls[0]![0] as Promise<string>);
    expect(text).toContain("Pedido 12, parcela 2:");
  });

  it("a copy refused by the clipboard logs nothing", async () => {
    api.listOverdueBoletos.mockResolvedValue([group(null)]);
    api.shareTitleLink.mockResolvedValue({ token: "tok", customerName: null, phone: null });
    copied.mockResolvedValue(false);
    render(
      <ToastProvider>
        <OverdueCollectionDialog open onClose={() => {}} />
      </ToastProvider>,
    );
    fireEvent.click(await screen.findByRole("button", { name: O.copy }));
    await screen.findByText(O.copyFailed);
    expect(api.createSendLog).not.toHaveBeenCalled();
  });
});
