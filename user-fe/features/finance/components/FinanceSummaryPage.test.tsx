// @vitest-environment jsdom
import { act, cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LOCAL_KEYS } from "@/shared/config";
import { BOUND_TEXTS } from "@/shared/format";
import type { FinanceInstallment, FinanceSetup, FinanceSummaryAnswer } from "../records";
import { CHART_TEXTS, SETUP_TEXTS, SUMMARY_TEXTS as T } from "../texts";

vi.mock("next/link", () => ({ default: ({ href, children, ...props }: { href: string; children: React.ReactNode }) => <a href={href} {...props}>{children}</a> }));

const api = vi.hoisted(() => ({
  getFinanceSetup: vi.fn(),
  startFinance: vi.fn(),
  getFinanceSummary: vi.fn(),
  getBalanceSeries: vi.fn(),
  getExpensesByCategory: vi.fn(),
  getReconciliation: vi.fn(),
  listInstallments: vi.fn(),
}));
vi.mock("../api", async (original) => ({ ...(await original<object>()), financeApi: api }));
vi.mock("@/shared/format/shop-day", async (original) => ({ ...(await original<object>()), shopToday: () => "2026-03-15" }));

// The entry dialog and the boleto review are tested on their own; here only how the page uses them.
const billingOn = vi.hoisted(() => ({ value: true }));
vi.mock("@/shared/store-context", async (original) => ({ ...(await original<object>()), useFeatures: () => ({ hasFeature: (key: string) => key !== "billing" || billingOn.value }) }));
vi.mock("./FinanceEntryDialog", () => ({
  FinanceEntryDialog: ({ open, direction, onSaved, onReviewBoletos }: { open: boolean; direction: string; onSaved: () => void; onReviewBoletos?: (id: string) => void }) =>
    open ? (
      <div role="dialog" aria-label={"entrada " + direction}>
        <button onClick={onSaved}>salvou</button>
        {onReviewBoletos && <button onClick={() => onReviewBoletos("tit 9")}>revisar</button>}
      </div>
    ) : null,
}));
vi.mock("@/features/billing/components/TitleBoletosDialog", () => ({
  TitleBoletosDialog: ({ titleId, onChanged }: { titleId: string | null; onChanged: () => void }) => (
    <div role="dialog" aria-label={"boletos " + titleId}>
      <button onClick={onChanged}>registrou</button>
    </div>
  ),
}));

const { FinanceSummaryPage } = await import("./FinanceSummaryPage");
const { askFinanceSetup } = await import("../started");
// Every figure of the month the page asks besides the set-up.
const FIGURES = () => [api.getFinanceSummary, api.getBalanceSeries, api.getExpensesByCategory, api.getReconciliation, api.listInstallments];

const CONFIGURED: FinanceSetup = { configured: true, financeStartedAt: "2026-03-01", backfill: { salesCount: 0, salesTotal: 0 } };
const summary = (fields: Partial<FinanceSummaryAnswer> = {}): FinanceSummaryAnswer => ({
  balance: 90.54, projectedEndOfMonth: 120, beforeStart: 0, inMonth: 0.3, inMonthCount: 2, outMonth: 9.46, outMonthCount: 1, toReceive: 50, toPay: 0,
  receivableOverdueCount: 0, receivableOverdueAmount: 0, payableDueThisWeekCount: 0, dueThisWeekCount: 0, ...fields,
});
const partlyPaid: FinanceInstallment = {
  id: "i1", titleId: "t1", direction: "payable", description: "Aluguel", partyType: "none", partyId: null, partyName: null, number: 1, installmentCount: 1,
  dueDate: "2026-03-18", amount: 100, paidAmount: 9.46, dueAmount: 90.54, status: "partial", overdue: false, cancelReason: null, expectedMethod: null,
  lastSettledAt: "2026-03-10", latePenaltyPercent: null, monthlyInterestPercent: null,
};

beforeEach(() => {
  api.getFinanceSetup.mockResolvedValue(CONFIGURED);
  api.getFinanceSummary.mockResolvedValue(summary());
  api.getBalanceSeries.mockResolvedValue([]);
  api.getExpensesByCategory.mockResolvedValue([]);
  api.getReconciliation.mockResolvedValue({ salesInMonth: 0, cardNotYetLanded: 0, receivedFromEarlierMonths: 0, otherInflows: 0.3 });
  api.listInstallments.mockResolvedValue({ data: [], total: 0 });
});
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
  localStorage.clear();
});

const text = (value: string) => value.replace(/\u00a0/g, " ");

describe("FinanceSummaryPage", () => {
  it("shows the month: balance sentence, totals, empty lists, and asks the due-soon list for the next 7 days", async () => {
    render(<FinanceSummaryPage />);
    await screen.findByLabelText(/^Saldo de hoje: R\$\s90,54$/);
    expect(text(document.body.textContent!)).toContain("Se todo mundo pagar em dia, você fecha Março de 2026 com R$ 120,00.");
    expect(screen.getByText(T.nothingDue)).toBeTruthy();
    expect(screen.getByText(T.noExpenses)).toBeTruthy();
    expect(screen.getByText("2 lançamentos")).toBeTruthy();
    expect(screen.getByText(T.nothingThisWeek)).toBeTruthy();
    expect(api.listInstallments).toHaveBeenCalledWith({ dueTo: "2026-03-22", pending: true, perPage: 5 });
    expect(api.getFinanceSummary).toHaveBeenCalledWith("2026-03");
  });

  // Each case in a store of its own: what a tab has seen is kept per store.
  it.each([
    ["a tab that has not seen the finance started asks the set-up alone first", "store-new", false, 0],
    ["a tab that has seen it started asks the set-up and every figure at once", "store-seen", true, 1],
  ])("%s", async (_case, storeId, seenBefore, figureCalls) => {
    localStorage.setItem(LOCAL_KEYS.user, JSON.stringify({ storeId }));
    if (seenBefore) await askFinanceSetup();
    vi.clearAllMocks();
    api.getFinanceSetup.mockReturnValue(new Promise(() => {}));
    render(<FinanceSummaryPage />);
    await waitFor(() => expect(api.getFinanceSetup).toHaveBeenCalledTimes(1));
    for (const read of FIGURES()) expect(read).toHaveBeenCalledTimes(figureCalls);
  });

  it.each<[string, Partial<FinanceSummaryAnswer>, string[], string[]]>([
    ["a negative balance says so and no projection", { balance: -5, projectedEndOfMonth: -10 }, [T.inTheRed], ["fecha faltando"]],
    ["a short month points to what is overdue", { projectedEndOfMonth: -10, receivableOverdueAmount: 30, receivableOverdueCount: 2 }, ["Do jeito que está, Março de 2026 fecha faltando R$ 10,00. Você tem R$ 30,00 atrasado para receber. Ver o que está atrasado", "2 atrasados"], [T.inTheRed]],
    ["an older summary's overdue count", { receivableOverdueCount: undefined, overdueCount: 1 }, ["1 atrasado"], []],
    ["money before the start date", { beforeStart: -12.5 }, ["R$ 12,50 saiu antes de 01/03/2026, quando você começou o controle."], []],
  ])("%s", async (_name, fields, present, absent) => {
    api.getFinanceSummary.mockResolvedValue(summary(fields));
    render(<FinanceSummaryPage />);
    await screen.findByText(T.inMonth);
    const page = text(document.body.textContent!);
    for (const words of present) expect(page).toContain(words);
    for (const words of absent) expect(page).not.toContain(words);
  });

  it("lists what is due with what is still owed, and each expense's share", async () => {
    api.listInstallments.mockResolvedValue({ data: [partlyPaid], total: 1 });
    api.getExpensesByCategory.mockResolvedValue([{ categoryName: "Energia", amount: 0 }, { categoryName: "Aluguel", amount: 0 }]);
    render(<FinanceSummaryPage />);
    const item = (await screen.findByText("Aluguel", { selector: "li > span" })).closest("li")!;
    expect(text(item.textContent!)).toBe("Aluguel · vence 18/03/2026−90,54");
    expect(screen.getAllByText("0%")).toHaveLength(2);
  });

  it("drops the answers for a month no longer selected", async () => {
    let answerMarch!: (value: FinanceSummaryAnswer) => void;
    api.getFinanceSummary.mockImplementation((month: string) =>
      month === "2026-03" ? new Promise((resolve) => (answerMarch = resolve)) : Promise.resolve(summary({ balance: 7 })),
    );
    // The first month must be shown before the navigator exists: answer it once, then hold the next March load.
    api.getFinanceSummary.mockResolvedValueOnce(summary({ balance: 1 }));
    render(<FinanceSummaryPage />);
    await screen.findByLabelText(/Saldo de hoje: R\$\s1,00/);
    await userEvent.click(screen.getByRole("button", { name: T.nextMonth }));
    await userEvent.click(screen.getByRole("button", { name: T.previousMonth }));
    await userEvent.click(screen.getByRole("button", { name: T.nextMonth }));
    await screen.findByLabelText(/Saldo de hoje: R\$\s7,00/);
    await waitFor(() => expect(answerMarch).toBeTypeOf("function"));
    await act(async () => answerMarch(summary({ balance: 3 })));
    expect(screen.getByLabelText(/Saldo de hoje: R\$\s7,00/)).toBeTruthy();
    expect(screen.getByText("Abril de 2026")).toBeTruthy();
  });

  it("Recebi and Paguei open the entry dialog; a save and a boleto registration reload the month", async () => {
    render(<FinanceSummaryPage />);
    await userEvent.click(await screen.findByRole("button", { name: "Paguei" }));
    const payment = screen.getByRole("dialog", { name: "entrada out" });
    const loads = api.getFinanceSummary.mock.calls.length;
    await userEvent.click(within(payment).getByRole("button", { name: "salvou" }));
    await waitFor(() => expect(api.getFinanceSummary.mock.calls.length).toBe(loads + 1));
    await userEvent.click(screen.getByRole("button", { name: "Recebi" }));
    await userEvent.click(within(screen.getByRole("dialog", { name: "entrada in" })).getByRole("button", { name: "revisar" }));
    await userEvent.click(within(screen.getByRole("dialog", { name: "boletos tit 9" })).getByRole("button", { name: "registrou" }));
    await waitFor(() => expect(api.getFinanceSummary.mock.calls.length).toBe(loads + 2));
  });

  it("offers no boleto review without the billing feature", async () => {
    billingOn.value = false;
    render(<FinanceSummaryPage />);
    await userEvent.click(await screen.findByRole("button", { name: "Recebi" }));
    expect(within(screen.getByRole("dialog", { name: "entrada in" })).queryByRole("button", { name: "revisar" })).toBeNull();
    billingOn.value = true;
  });

  it("a failed read shows the alert in place of the page, and the retry loads it", async () => {
    api.getFinanceSetup.mockRejectedValueOnce(new Error("down"));
    render(<FinanceSummaryPage />);
    const alert = await screen.findByRole("alert");
    expect(alert.textContent).toContain("Não foi possível carregar o Financeiro.");
    await userEvent.click(within(alert).getByRole("button", { name: "Tentar novamente" }));
    await screen.findByText(T.inMonth);
  });

  it("the chart: no drawing for an empty month, the marker without 'hoje' when today is the first day", async () => {
    api.getBalanceSeries.mockResolvedValue([
      { date: "2026-03-01", realized: 10, projected: 10 },
      { date: "2026-03-02", realized: null, projected: -5 },
    ]);
    render(<FinanceSummaryPage />);
    await screen.findByTestId("today-marker");
    const svg = screen.getByRole("img", { name: "Saldo por dia em Março de 2026" });
    expect(within(svg as unknown as HTMLElement).queryByText(CHART_TEXTS.today)).toBeNull();
    expect(svg.querySelector("circle")).not.toBeNull();
  });
});

describe("FinanceSetupWizard on the page", () => {
  it.each<[string, string, number]>([
    ["Brazilian thousands", "1.234,56", 1234.56],
    ["a point with centavos is reais and fifty", "10.50", 10.5],
    ["not a number starts with 0", "abc", 0],
    ["a debt", "-200", -200],
  ])("%s: %s sends %s", async (_name, typed, sent) => {
    api.getFinanceSetup.mockResolvedValueOnce({ configured: false, financeStartedAt: null, backfill: { salesCount: 0, salesTotal: 0 } });
    api.startFinance.mockResolvedValue(null);
    render(<FinanceSummaryPage />);
    const field = await screen.findByLabelText(SETUP_TEXTS.balanceField);
    if (typed !== "abc") await userEvent.type(field, typed);
    await userEvent.click(screen.getByRole("button", { name: SETUP_TEXTS.start }));
    expect(api.startFinance).toHaveBeenCalledWith({ openingBalance: sent, backfillSales: false });
    await screen.findByText(T.inMonth);
  });

  it("a store that once showed its finance started and now says not started shows the wizard, its figures' refusals no load error", async () => {
    localStorage.setItem(LOCAL_KEYS.user, JSON.stringify({ storeId: "store-reset" }));
    await askFinanceSetup();
    api.getFinanceSetup.mockResolvedValueOnce({ configured: false, financeStartedAt: null, backfill: { salesCount: 0, salesTotal: 0 } });
    for (const read of FIGURES()) read.mockRejectedValueOnce(new Error("409"));
    render(<FinanceSummaryPage />);
    await screen.findByLabelText(SETUP_TEXTS.balanceField);
    expect(screen.queryByRole("button", { name: "Tentar novamente" })).toBeNull();
  });

  it("a balance the money rule refuses is kept as typed, with its reason under it, and starts nothing", async () => {
    api.getFinanceSetup.mockResolvedValueOnce({ configured: false, financeStartedAt: null, backfill: { salesCount: 0, salesTotal: 0 } });
    render(<FinanceSummaryPage />);
    const field = await screen.findByLabelText(SETUP_TEXTS.balanceField);
    await userEvent.type(field, "-10,505");
    expect(screen.getByRole("alert").textContent).toBe(BOUND_TEXTS.amountDecimals);
    await userEvent.click(screen.getByRole("button", { name: SETUP_TEXTS.start }));
    expect((field as HTMLInputElement).value).toBe("-10,505");
    expect(screen.getAllByRole("alert").map((alert) => alert.textContent)).toEqual([BOUND_TEXTS.amountDecimals, BOUND_TEXTS.amountDecimals]);
    expect(api.startFinance).not.toHaveBeenCalled();
  });

  it("offers the sales to bring, and a failed start keeps the typed balance", async () => {
    api.getFinanceSetup.mockResolvedValueOnce({ configured: false, financeStartedAt: null, backfill: { salesCount: 4, salesTotal: 321.5 } });
    api.startFinance.mockRejectedValueOnce(new Error("down"));
    render(<FinanceSummaryPage />);
    const field = await screen.findByLabelText(SETUP_TEXTS.balanceField);
    expect(text(document.body.textContent!)).toContain("2. Encontramos 4 vendas nos últimos 3 meses, somando R$ 321,50.");
    await userEvent.type(field, "50");
    await userEvent.click(screen.getByRole("button", { name: SETUP_TEXTS.backfill }));
    await screen.findByText(SETUP_TEXTS.startFailed);
    expect((field as HTMLInputElement).value).toBe("50");
    expect(api.startFinance).toHaveBeenCalledWith({ openingBalance: 50, backfillSales: true });
  });
});
