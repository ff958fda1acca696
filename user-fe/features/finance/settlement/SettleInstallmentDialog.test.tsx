// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError, KEY_USED_WITH_OTHER_DATA, NetworkError } from "@/shared/api";
import type { CashAccount, FinanceInstallment, SettlementRequest } from "../records";
import { SETTLE_TEXTS as T } from "./texts";

const api = vi.hoisted(() => ({ listCashAccounts: vi.fn(), createSettlement: vi.fn() }));
vi.mock("../api", async (original) => ({ ...(await original<object>()), financeApi: api }));

const { ToastProvider } = await import("@/shared/store-context");
const { SettleInstallmentDialog } = await import("./SettleInstallmentDialog");

const TODAY = "2026-03-15";
const ACCOUNTS: CashAccount[] = [
  { id: "acc-caixa", name: "Caixa da loja", active: true, systemKey: "caixa" },
  { id: "acc-old", name: "Conta antiga", active: false, systemKey: null },
  { id: "acc-bank", name: "Conta corrente", active: true, systemKey: null },
];
const row = (fields: Partial<FinanceInstallment> = {}): FinanceInstallment => ({
  id: "i1", titleId: "t1", direction: "receivable", description: "Pedido 12", partyType: "none", partyId: null, partyName: null, number: 1, installmentCount: 1,
  dueDate: TODAY, amount: 100, paidAmount: 0, dueAmount: 100, status: "open", overdue: false, cancelReason: null, expectedMethod: null,
  lastSettledAt: null, latePenaltyPercent: 2, monthlyInterestPercent: 1, ...fields,
});
const text = (value: string | null) => (value ?? "").replace(/\u00a0/g, " ");

function open(installment: FinanceInstallment, onSettled = vi.fn()) {
  const view = render(
    <ToastProvider>
      <SettleInstallmentDialog installment={installment} onClose={() => {}} onSettled={onSettled} />
    </ToastProvider>,
  );
  return { onSettled, view };
}
const sent = (call = 0) => api.createSettlement.mock.calls[call]![0] as SettlementRequest;
const accountsShown = () => screen.findByRole("button", { name: "Conta corrente" });
const confirm = () => fireEvent.click(screen.getByRole("button", { name: T.confirm }));
const setDate = (label: string, value: string) => fireEvent.change(screen.getByLabelText(label), { target: { value } });

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date(TODAY + "T15:00:00Z"));
  api.listCashAccounts.mockResolvedValue(ACCOUNTS);
  api.createSettlement.mockResolvedValue(undefined);
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.clearAllMocks();
});

describe("SettleInstallmentDialog: amounts and late charges", () => {
  it.each([
    { name: "due today, settled today", fields: {}, shown: "R$ 100,00", line: null, actual: undefined, allocated: 100 },
    { name: "1 day late with 2 % penalty and no interest", fields: { dueDate: "2026-03-14", monthlyInterestPercent: null }, shown: "R$ 102,00", line: "R$ 100,00 + multa R$ 2,00 · 1 dia de atraso", actual: 102, allocated: 100 },
    { name: "15 days late with 2 % and 1 % a month", fields: { dueDate: "2026-02-28" }, shown: "R$ 102,50", line: "R$ 100,00 + multa R$ 2,00 + juros R$ 0,50 · 15 dias de atraso", actual: 102.5, allocated: 100 },
    { name: "late with both rates null", fields: { dueDate: "2026-02-28", latePenaltyPercent: null, monthlyInterestPercent: null }, shown: "R$ 100,00", line: null, actual: undefined, allocated: 100 },
    { name: "0,01 at 1 % a month, 10 days late", fields: { dueDate: "2026-03-05", amount: 0.01, latePenaltyPercent: null }, shown: "R$ 0,01", line: null, actual: undefined, allocated: 0.01 },
    { name: "a payable paid late", fields: { direction: "payable" as const, dueDate: "2026-02-28" }, shown: "R$ 100,00", line: null, actual: undefined, allocated: 100 },
    { name: "partly paid: what is still open, in centavos", fields: { amount: 100, paidAmount: 9.46, status: "partial" as const }, shown: "R$ 90,54", line: null, actual: undefined, allocated: 90.54 },
  ])("$name", async ({ fields, shown, line, actual, allocated }) => {
    open(row(fields));
    await accountsShown();
    expect(text(screen.getByTestId("settle-amount").textContent)).toBe(shown);
    const lineText = text(screen.getByTestId("settle-amount").nextElementSibling?.textContent ?? null);
    expect(lineText).toBe(line ?? "");
    confirm();
    await waitFor(() => expect(api.createSettlement).toHaveBeenCalledTimes(1));
    expect(sent().allocations).toEqual([{ installmentId: "i1", amount: allocated }]);
    expect(sent().actualAmount).toBe(actual);
    expect("actualAmount" in sent()).toBe(actual !== undefined);
  });

  it("moving the date back to the due date removes the late-charge line", async () => {
    open(row({ dueDate: "2026-02-28" }));
    await accountsShown();
    expect(screen.getByText(/15 dias de atraso/)).toBeTruthy();
    setDate(T.dateLabel("receivable"), "2026-02-28");
    expect(screen.queryByText(/de atraso/)).toBeNull();
    expect(text(screen.getByTestId("settle-amount").textContent)).toBe("R$ 100,00");
  });

  it("a payable offers no different amount; a receivable does", async () => {
    open(row({ direction: "payable" }));
    await accountsShown();
    expect(screen.queryByRole("button", { name: T.differentLink })).toBeNull();
    expect(screen.getByText(/^Registra que o dinheiro saiu\. Errou\?/)).toBeTruthy();
  });
});

describe("SettleInstallmentDialog: a different amount", () => {
  it("a card shortfall settles the face value and tells what really came in, read like every money field", async () => {
    open(row({ expectedMethod: "credito" }));
    await accountsShown();
    fireEvent.click(screen.getByRole("button", { name: T.differentLink }));
    expect(text(document.body.textContent)).toContain("Abaixo de R$ 100,00, a diferença vira uma saída de Taxa de maquininha. Acima, vira receita de Multas e Juros recebidos. O título continua pelo valor cheio.");
    fireEvent.change(screen.getByLabelText(T.actualLabel), { target: { value: "96.51" } });
    confirm();
    await waitFor(() => expect(api.createSettlement).toHaveBeenCalledTimes(1));
    expect(sent()).toMatchObject({ allocations: [{ installmentId: "i1", amount: 100 }], actualAmount: 96.51, method: "credito", cashAccountId: "acc-caixa", settledAt: TODAY });
  });

  // "1,2,3" once read as 1,20 and booked a card fee of the rest of a 50,00 instalment.
  it.each(["0", "abc", "", "1,2,3", "1e15", "-5", "12abc"])("refuses %j as the amount that came in", async (typed) => {
    open(row());
    await accountsShown();
    fireEvent.click(screen.getByRole("button", { name: T.differentLink }));
    fireEvent.change(screen.getByLabelText(T.actualLabel), { target: { value: typed } });
    expect((screen.getByLabelText(T.actualLabel) as HTMLInputElement).value).toBe(typed);
    confirm();
    await waitFor(() => expect(screen.getAllByRole("alert").map((alert) => alert.textContent)).toContain(T.noActual));
    expect(api.createSettlement).not.toHaveBeenCalled();
  });
});

describe("SettleInstallmentDialog: accounts, errors and the key", () => {
  it("offers only active accounts, the first chosen; with one account it asks nothing", async () => {
    open(row());
    await accountsShown();
    expect(screen.queryByRole("button", { name: "Conta antiga" })).toBeNull();
    expect(screen.getByRole("button", { name: "Caixa da loja" }).getAttribute("aria-pressed")).toBe("true");
    fireEvent.click(screen.getByRole("button", { name: "Conta corrente" }));
    confirm();
    await waitFor(() => expect(sent().cashAccountId).toBe("acc-bank"));
    cleanup();
    api.listCashAccounts.mockResolvedValue([ACCOUNTS[0], ACCOUNTS[1]]);
    open(row());
    await waitFor(() => expect(api.listCashAccounts).toHaveBeenCalledTimes(2));
    expect(screen.queryByText(T.whereLabel)).toBeNull();
  });

  it("with no account to choose it stops the confirmation", async () => {
    api.listCashAccounts.mockRejectedValue(new NetworkError(new TypeError("Failed to fetch")));
    open(row());
    await waitFor(() => expect(api.listCashAccounts).toHaveBeenCalled());
    confirm();
    expect((await screen.findByRole("alert")).textContent).toBe(T.noAccount);
    expect(api.createSettlement).not.toHaveBeenCalled();
  });

  it("a lost answer is retried under the same key, also after reopening and after a change, until the server says the first may be on record", async () => {
    api.createSettlement
      .mockRejectedValueOnce(new NetworkError(new TypeError("Failed to fetch")))
      .mockRejectedValueOnce(new NetworkError(new TypeError("Failed to fetch")))
      .mockRejectedValueOnce(new ApiError(422, KEY_USED_WITH_OTHER_DATA))
      .mockRejectedValueOnce(new ApiError(500, ""));
    const onSettled = vi.fn();
    const view = render(
      <ToastProvider>
        <SettleInstallmentDialog installment={row()} onClose={() => {}} onSettled={onSettled} />
      </ToastProvider>,
    );
    await accountsShown();
    confirm();
    expect((await screen.findByRole("alert")).textContent).toBe(T.failedUnknown);
    const first = sent(0).idempotencyKey;
    expect(first).toMatch(/^settle-i1-\d+$/);
    view.rerender(<ToastProvider><SettleInstallmentDialog installment={null} onClose={() => {}} onSettled={onSettled} /></ToastProvider>);
    vi.setSystemTime(new Date(TODAY + "T15:00:05Z"));
    view.rerender(<ToastProvider><SettleInstallmentDialog installment={row()} onClose={() => {}} onSettled={onSettled} /></ToastProvider>);
    await accountsShown();
    confirm();
    await waitFor(() => expect(api.createSettlement).toHaveBeenCalledTimes(2));
    expect(sent(1).idempotencyKey).toBe(first);
    await screen.findByRole("alert");
    // Another account after an unknown outcome: still the first key, so it cannot book a second settlement.
    fireEvent.click(screen.getByRole("button", { name: "Conta corrente" }));
    confirm();
    await waitFor(() => expect(api.createSettlement).toHaveBeenCalledTimes(3));
    expect(sent(2).idempotencyKey).toBe(first);
    await waitFor(() => expect(screen.getByRole("alert").textContent).toBe(T.settledBefore));
    // Told that the first may be on record, the person decides: a new try is a new write.
    confirm();
    await waitFor(() => expect(api.createSettlement).toHaveBeenCalledTimes(4));
    expect(sent(3).idempotencyKey).not.toBe(first);
    expect(onSettled).not.toHaveBeenCalled();
  });

  it("says the back-end's reason for a refusal, an unknown outcome after a lost answer or a fault, and refuses a day out of range before asking", async () => {
    const cases: [string, unknown, string][] = [
      ["a closed month", new ApiError(409, "Mês já fechado não aceita data dentro dele."), "Mês já fechado não aceita data dentro dele."],
      ["a server fault", new ApiError(500, "Internal Server Error"), T.failedUnknown],
      ["no connection", new NetworkError(new TypeError("Failed to fetch")), T.failedUnknown],
    ];
    for (const [name, failure, shown] of cases) {
      api.createSettlement.mockRejectedValueOnce(failure);
      open(row());
      await accountsShown();
      confirm();
      expect((await screen.findByRole("alert")).textContent, name).toBe(shown);
      cleanup();
    }
    open(row());
    await accountsShown();
    const dateField = screen.getByLabelText(T.dateLabel("receivable"));
    expect([dateField.getAttribute("min"), dateField.getAttribute("max")]).toEqual(["2021-03-15", TODAY]);
    setDate(T.dateLabel("receivable"), "1900-01-01");
    confirm();
    expect((await screen.findByRole("alert")).textContent).toBe("Use uma data entre 15/03/2021 e 15/03/2031.");
    expect(api.createSettlement).toHaveBeenCalledTimes(3);
  });

  it("success tells it, then reloads and closes", async () => {
    const onClose = vi.fn();
    const onSettled = vi.fn();
    render(
      <ToastProvider>
        <SettleInstallmentDialog installment={row({ direction: "payable" })} onClose={onClose} onSettled={onSettled} />
      </ToastProvider>,
    );
    await accountsShown();
    confirm();
    await screen.findByText(T.settled("payable"));
    expect(onSettled).toHaveBeenCalledTimes(1);
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
