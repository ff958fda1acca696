// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { FinanceSetup, FinanceStartDatePreview } from "@/features/finance";
import type { PaymentTerm } from "../api";
import { FINANCE_SETTINGS_TEXTS as T } from "./texts";

vi.mock("next/link", () => ({ default: ({ href, children }: { href: string; children: React.ReactNode }) => <a href={href}>{children}</a> }));
const finance = vi.hoisted(() => ({ listFinanceCategories: vi.fn(), getFinanceSetup: vi.fn(), previewFinanceStartDate: vi.fn(), setFinanceStartDate: vi.fn() }));
const purchases = vi.hoisted(() => ({ listSuppliers: vi.fn(), createSupplier: vi.fn(), deleteSupplier: vi.fn() }));
const settings = vi.hoisted(() => ({ getCompanySettings: vi.fn(), updateCompanySettings: vi.fn(), listPaymentTerms: vi.fn(), savePaymentTerm: vi.fn() }));
vi.mock("@/features/finance", async (original) => ({ ...(await original<object>()), financeApi: finance }));
vi.mock("@/features/purchases/api", async (original) => ({ ...(await original<object>()), purchasesApi: purchases }));
vi.mock("../api", async (original) => ({ ...(await original<object>()), settingsApi: settings }));

const { ToastProvider } = await import("@/shared/store-context");
const { FinanceSettingsTab } = await import("./FinanceSettingsTab");

const SETUP: FinanceSetup = { configured: true, financeStartedAt: "2026-03-01", backfill: { salesCount: 0, salesTotal: 0 } };
const TERMS: PaymentTerm[] = [
  { method: "dinheiro", label: null, settlementDays: 0, feePercent: null },
  { method: "cartao", label: null, settlementDays: 30, feePercent: null },
  { method: "credito", label: "Stone", settlementDays: 30, feePercent: 3.2 },
  { method: "debito", label: null, settlementDays: 1, feePercent: null },
];
const preview = (fields: Partial<FinanceStartDatePreview>): FinanceStartDatePreview => ({
  candidate: "2026-02-01", balanceNow: 500, balanceWithCandidate: 350, settlementsMoved: 2, delta: -150, blocked: null, ...fields,
});
const text = (value: string | null | undefined) => (value ?? "").replace(/\u00a0/g, " ");

beforeEach(() => {
  finance.listFinanceCategories.mockResolvedValue([
    { id: "g1", name: "Receitas", direction: "in", parentId: null, active: true },
    { id: "c1", name: "Vendas", direction: "in", parentId: "g1", active: true },
  ]);
  finance.getFinanceSetup.mockResolvedValue(SETUP);
  finance.setFinanceStartDate.mockResolvedValue({ ...SETUP, financeStartedAt: "2026-02-01" });
  purchases.listSuppliers.mockResolvedValue({ data: [], total: 0 });
  purchases.createSupplier.mockResolvedValue({});
  settings.getCompanySettings.mockResolvedValue({ defaultMonthlyInterestPercent: 1.5, defaultLatePenaltyPercent: null });
  settings.updateCompanySettings.mockResolvedValue({});
  settings.listPaymentTerms.mockResolvedValue(TERMS);
  settings.savePaymentTerm.mockResolvedValue(undefined);
});
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

async function open() {
  render(
    <ToastProvider>
      <FinanceSettingsTab />
    </ToastProvider>,
  );
  await screen.findByText(T.startTitle);
}
const typeDate = (value: string) => fireEvent.change(screen.getByLabelText(T.newDate), { target: { value } });
const saveDate = () => screen.getByRole("button", { name: T.saveDate }) as HTMLButtonElement;

describe("FinanceSettingsTab: loading", () => {
  it("needs all five answers; a failure shows the load error, and the retry asks all five again", async () => {
    settings.listPaymentTerms.mockRejectedValueOnce(new Error("down"));
    render(
      <ToastProvider>
        <FinanceSettingsTab />
      </ToastProvider>,
    );
    expect(screen.getByText("Carregando...")).toBeTruthy();
    expect((await screen.findByRole("alert")).textContent).toContain("Não foi possível carregar as configurações do Financeiro.");
    fireEvent.click(screen.getByRole("button", { name: "Tentar novamente" }));
    await screen.findByText(T.startTitle);
    for (const call of [finance.listFinanceCategories, finance.getFinanceSetup, purchases.listSuppliers, settings.getCompanySettings, settings.listPaymentTerms]) expect(call).toHaveBeenCalledTimes(2);
    expect(purchases.listSuppliers).toHaveBeenCalledWith({ perPage: 50 });
    expect(screen.getByText("Receitas").className).toContain("uppercase");
    expect(screen.getByText("Vendas")).toBeTruthy();
  });

  it("a finance not started links to the summary page", async () => {
    finance.getFinanceSetup.mockResolvedValue({ configured: false, financeStartedAt: null, backfill: { salesCount: 0, salesTotal: 0 } });
    await open();
    expect(screen.getByRole("link", { name: T.openFinance }).getAttribute("href")).toBe("/financeiro");
    expect(screen.queryByLabelText(T.newDate)).toBeNull();
  });
});

describe("FinanceSettingsTab: start date", () => {
  it("a balance that goes down needs the checkbox before saving; saving keeps the answer and reloads", async () => {
    finance.previewFinanceStartDate.mockResolvedValue(preview({}));
    await open();
    expect(text(screen.getByText(/^Hoje o corte está em/).textContent)).toBe("Hoje o corte está em 01/03/2026.");
    typeDate("2026-02-01");
    const status = await screen.findByTestId("start-date-preview");
    expect(text(status.textContent)).toBe("Com 01/02/2026, o Saldo de hoje passa de R$ 500,00 para R$ 350,00. São 2 baixas que saem do saldo.");
    expect(text(screen.getByText(/^Atenção:/).textContent)).toBe("Atenção: R$ 150,00 sai do Saldo de hoje. Essas baixas continuam no histórico, mas param de contar no saldo.");
    expect(saveDate().disabled).toBe(true);
    fireEvent.click(screen.getByLabelText(T.understood));
    expect(saveDate().disabled).toBe(false);
    fireEvent.click(saveDate());
    await screen.findByText(T.dateSaved);
    expect(finance.setFinanceStartDate).toHaveBeenCalledWith("2026-02-01");
    await waitFor(() => expect(finance.getFinanceSetup).toHaveBeenCalledTimes(2));
  });

  it.each([
    { name: "delta 0 needs no checkbox", answer: preview({ delta: 0, balanceWithCandidate: 500, settlementsMoved: 0 }), status: "Com 01/02/2026, o Saldo de hoje não muda.", enabled: true },
    { name: "one settlement entering", answer: preview({ delta: 20, balanceWithCandidate: 520, settlementsMoved: 1 }), status: "Com 01/02/2026, o Saldo de hoje passa de R$ 500,00 para R$ 520,00. É 1 baixa que entra do saldo.", enabled: true },
    { name: "a blocked date", answer: preview({ blocked: "Mês fechado." }), status: null, enabled: false },
  ])("$name", async ({ answer, status, enabled }) => {
    finance.previewFinanceStartDate.mockResolvedValue(answer);
    await open();
    typeDate("2026-02-01");
    await waitFor(() => expect(finance.previewFinanceStartDate).toHaveBeenCalledWith("2026-02-01"));
    if (status) expect(text((await screen.findByTestId("start-date-preview")).textContent)).toBe(status);
    else expect((await screen.findByRole("alert")).textContent).toBe("Mês fechado.");
    expect(screen.queryByLabelText(T.understood)).toBeNull();
    expect(saveDate().disabled).toBe(!enabled);
  });

  it("the current date asks no preview; a preview answered for a date no longer typed is dropped", async () => {
    let answerOld: (value: FinanceStartDatePreview) => void = () => {};
    finance.previewFinanceStartDate.mockImplementationOnce(() => new Promise((resolve) => (answerOld = resolve))).mockResolvedValueOnce(preview({ candidate: "2026-02-10", delta: 0 }));
    await open();
    typeDate("2026-03-01");
    expect(finance.previewFinanceStartDate).not.toHaveBeenCalled();
    expect(saveDate().disabled).toBe(true);
    typeDate("2026-02-01");
    typeDate("2026-02-10");
    await screen.findByText("Com 10/02/2026, o Saldo de hoje não muda.");
    answerOld(preview({}));
    await waitFor(() => expect(finance.previewFinanceStartDate).toHaveBeenCalledTimes(2));
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(screen.getByTestId("start-date-preview").textContent).toBe("Com 10/02/2026, o Saldo de hoje não muda.");
    expect(saveDate().disabled).toBe(false);
    fireEvent.click(saveDate());
    await waitFor(() => expect(finance.setFinanceStartDate).toHaveBeenCalledWith("2026-02-10"));
  });
});

describe("FinanceSettingsTab: late charges", () => {
  it.each([
    { interest: "2,5", penalty: "", sent: { defaultMonthlyInterestPercent: 2.5, defaultLatePenaltyPercent: null } },
    { interest: "1.25", penalty: "2", sent: { defaultMonthlyInterestPercent: 1.25, defaultLatePenaltyPercent: 2 } },
    { interest: "2", penalty: "101", sent: null },
    { interest: "2abc", penalty: "", sent: null },
    // Stored, a third decimal made every open receivable of the entry dialog refuse the defaults.
    { interest: "1", penalty: "0,333", sent: null },
    { interest: "1,2,3", penalty: "", sent: null },
  ])("interest $interest and penalty $penalty", async ({ interest, penalty, sent }) => {
    await open();
    expect((screen.getByLabelText(T.interest) as HTMLInputElement).value).toBe("1,5");
    fireEvent.change(screen.getByLabelText(T.interest), { target: { value: interest } });
    fireEvent.change(screen.getByLabelText(T.penalty), { target: { value: penalty } });
    fireEvent.click(screen.getByRole("button", { name: T.saveLate }));
    await screen.findByText(sent ? T.lateSaved : T.latePercent);
    if (sent) expect(settings.updateCompanySettings).toHaveBeenCalledWith(sent);
    else expect(settings.updateCompanySettings).not.toHaveBeenCalled();
    expect(finance.getFinanceSetup).toHaveBeenCalledTimes(1);
  });
});

describe("FinanceSettingsTab: card fees", () => {
  const row = (label: string) => within(screen.getByRole("group", { name: label }));
  const type = (group: string, label: string, value: string) => fireEvent.change(row(group).getByLabelText(label), { target: { value } });

  it("lists the card methods only, in the answer's order, and sends a fee with a comma read as a point", async () => {
    await open();
    expect(screen.getAllByRole("group").map((group) => group.getAttribute("aria-label"))).toEqual(["Dinheiro", "Crédito", "Débito"]);
    type("Crédito", T.fee, "3,49");
    fireEvent.click(row("Crédito").getByRole("button", { name: T.save }));
    await screen.findByText(T.termSaved);
    expect(settings.savePaymentTerm).toHaveBeenCalledWith({ method: "credito", label: "Stone", settlementDays: 30, feePercent: 3.49 });
  });

  it("a blank fee and label are left out", async () => {
    await open();
    fireEvent.click(row("Débito").getByRole("button", { name: T.save }));
    await waitFor(() => expect(settings.savePaymentTerm).toHaveBeenCalledWith({ method: "debito", settlementDays: 1 }));
  });

  it.each([
    { days: "abc", fee: "", message: T.badDays },
    { days: "", fee: "", message: T.badDays },
    { days: "2,5", fee: "", message: T.badDays },
    { days: "2", fee: "x", message: T.badFee },
    { days: "2", fee: "3,4x", message: T.badFee },
    { days: "2", fee: "101", message: T.badFee },
    { days: "2", fee: "3,499", message: T.feeDecimals },
  ])("refuses days $days and fee $fee instead of sending 0", async ({ days, fee, message }) => {
    await open();
    type("Débito", T.days, days);
    type("Débito", T.fee, fee);
    fireEvent.click(row("Débito").getByRole("button", { name: T.save }));
    await screen.findByText(message);
    expect(settings.savePaymentTerm).not.toHaveBeenCalled();
  });

  it("saving one row keeps what was typed in the others", async () => {
    settings.listPaymentTerms.mockResolvedValueOnce(TERMS).mockResolvedValueOnce(TERMS.map((term) => (term.method === "credito" ? { ...term, feePercent: 2.99 } : term)));
    await open();
    type("Débito", T.fee, "1,5");
    type("Crédito", T.fee, "2,99");
    fireEvent.click(row("Crédito").getByRole("button", { name: T.save }));
    await waitFor(() => expect(settings.listPaymentTerms).toHaveBeenCalledTimes(2));
    await waitFor(() => expect((row("Crédito").getByLabelText(T.fee) as HTMLInputElement).value).toBe("2.99"));
    expect((row("Débito").getByLabelText(T.fee) as HTMLInputElement).value).toBe("1,5");
  });
});

describe("FinanceSettingsTab: suppliers", () => {
  it("lists the first 50, adds one trimmed and deactivates at once", async () => {
    const many = Array.from({ length: 60 }, (_, index) => ({ id: `s${index}`, name: `Fornecedor ${index}`, document: index === 0 ? "12345678000190" : null, active: index !== 1 }));
    purchases.listSuppliers.mockResolvedValue({ data: many, total: 60 });
    purchases.deleteSupplier.mockResolvedValue(undefined);
    await open();
    const list = within(screen.getByRole("list", { name: T.suppliersTitle }));
    expect(list.getAllByRole("listitem")).toHaveLength(50);
    expect(text(list.getAllByRole("listitem")[0]!.textContent)).toBe("Fornecedor 0 12.345.678/0001-90" + T.deactivate);
    expect(text(list.getAllByRole("listitem")[1]!.textContent)).toBe("Fornecedor 1 · desativado");
    const add = screen.getByRole("button", { name: T.add }) as HTMLButtonElement;
    expect(add.disabled).toBe(true);
    fireEvent.change(screen.getByLabelText(T.supplierName), { target: { value: "  Distribuidora Sul " } });
    fireEvent.click(add);
    await screen.findByText(T.supplierAdded);
    expect(purchases.createSupplier).toHaveBeenCalledWith({ name: "Distribuidora Sul", document: undefined });
    fireEvent.click(list.getAllByRole("button", { name: T.deactivate })[0]!);
    await waitFor(() => expect(purchases.deleteSupplier).toHaveBeenCalledWith("s0"));
  });
});
