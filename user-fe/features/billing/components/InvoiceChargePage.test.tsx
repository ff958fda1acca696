// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { NetworkError } from "@/shared/api";
import { AFTER_DUE_TEXTS } from "@/shared/installments";
import { INVOICE_CHARGE_TEXTS as T } from "../invoice-charge-texts";
import type { BillingAccount, InvoiceChargeInput, InvoiceChargeLookup, InvoiceChargeLookupAnswer, InvoiceChargeResult } from "../records";

const api = {
  getBillingAccount: vi.fn<() => Promise<BillingAccount | null>>(),
  lookupInvoiceForCharge: vi.fn<(query: unknown) => Promise<InvoiceChargeLookupAnswer>>(),
  createInvoiceCharges: vi.fn<(input: InvoiceChargeInput, call?: { idempotencyKey?: string }) => Promise<InvoiceChargeResult>>(),
};
vi.mock("../api", async (original) => {
  const actual = await original<typeof import("../api")>();
  return { ...actual, billingApi: { ...actual.billingApi, ...api } };
});
vi.mock("@/shared/finance-categories/useIncomeCategories", () => ({ useIncomeCategories: () => [{ id: "cat-in-sales", name: "Vendas" }, { id: "cat-in-services", name: "Serviços" }] }));
vi.mock("./TitleBoletosDialog", () => ({ TitleBoletosDialog: ({ titleId }: { titleId: string | null }) => (titleId ? <div role="dialog">boletos de {titleId}</div> : null) }));
let address = "nf=123";
vi.mock("next/navigation", () => ({ useSearchParams: () => new URLSearchParams(address) }));
vi.mock("@/shared/format/shop-day", async (original) => ({ ...(await original<object>()), shopToday: () => "2026-12-16" }));

const { InvoiceChargePage } = await import("./InvoiceChargePage");

const lookup = (fields: Partial<InvoiceChargeLookup> = {}): InvoiceChargeLookup => ({
  blingInvoiceId: "bnf-123", number: "123", series: "1", issueDate: "2026-12-16", accessKey: null,
  customer: { name: "Padaria Pão Quente Ltda", document: "11222333000181", email: null },
  installments: [{ number: 1, dueDate: "2027-01-15", amount: 150 }, { number: 2, dueDate: "2027-02-14", amount: 150 }],
  total: 300, blocking: [], chargedTitleId: null, ...fields,
});
const bbAccount = { provider: "bb", afterDueAction: null, afterDueDays: null } as unknown as BillingAccount;
const generate = () => screen.findByRole("button", { name: T.generate(2) });

beforeEach(() => {
  address = "nf=123";
  Object.values(api).forEach((mock) => mock.mockReset());
  api.getBillingAccount.mockResolvedValue(null);
  api.lookupInvoiceForCharge.mockResolvedValue(lookup());
});
afterEach(cleanup);

describe("InvoiceChargePage", () => {
  it("opening ?nf=123 searches NF 123 at once; an NF already charged says so and offers no generate button", async () => {
    api.lookupInvoiceForCharge.mockResolvedValue(lookup({ chargedTitleId: "tit-9" }));
    render(<InvoiceChargePage />);
    await screen.findByText(T.charged);
    expect(api.lookupInvoiceForCharge.mock.calls).toEqual([[{ q: "123" }]]);
    expect(screen.queryByRole("button", { name: /Gerar/ })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: T.seeBoletos }));
    expect(screen.getByRole("dialog").textContent).toBe("boletos de tit-9");
  });

  it("a charge retried after a lost answer carries the same key; another category a new one", async () => {
    api.createInvoiceCharges.mockRejectedValue(new NetworkError(new TypeError("fetch failed")));
    render(<InvoiceChargePage />);
    fireEvent.click(await generate());
    await waitFor(() => expect(api.createInvoiceCharges).toHaveBeenCalledTimes(1));
    fireEvent.click(await generate());
    await waitFor(() => expect(api.createInvoiceCharges).toHaveBeenCalledTimes(2));
    await generate();
    fireEvent.change(screen.getByLabelText(T.category), { target: { value: "cat-in-services" } });
    fireEvent.click(await generate());
    await waitFor(() => expect(api.createInvoiceCharges).toHaveBeenCalledTimes(3));
    const keys = api.createInvoiceCharges.mock.calls.map(([, call]) => call?.idempotencyKey);
    expect(keys[0]).toBeTruthy();
    expect(keys[1]).toBe(keys[0]);
    expect(keys[2]).not.toBe(keys[0]);
    expect(api.createInvoiceCharges.mock.calls[0]![0]).toEqual({ blingInvoiceId: "bnf-123", categoryId: "cat-in-sales" });
    // The lost answer may have made the title: the NF is read again by its id.
    await waitFor(() => expect(api.lookupInvoiceForCharge).toHaveBeenCalledWith({ id: "bnf-123" }));
  });

  it("a duplicata the bank refused shows its reason and the boletos dialog of the new title opens", async () => {
    api.createInvoiceCharges.mockResolvedValue({
      titleId: "tit-7",
      boletos: [{ installmentId: "i1", number: 1, outcome: "emitido", message: null }, { installmentId: "i2", number: 2, outcome: "falhou", message: null }],
    });
    render(<InvoiceChargePage />);
    fireEvent.click(await generate());
    await screen.findByText("Parcela 2: o banco recusou");
    expect(screen.getByRole("dialog").textContent).toBe("boletos de tit-7");
    expect(screen.getByText(T.charged)).toBeTruthy();
  });

  it("duplicatas due in the past never reach the bank", async () => {
    api.lookupInvoiceForCharge.mockResolvedValue(lookup({ installments: [{ number: 1, dueDate: "2026-12-15", amount: 300 }] }));
    render(<InvoiceChargePage />);
    fireEvent.click(await screen.findByRole("button", { name: T.generate(1) }));
    expect(screen.getByRole("alert").textContent).toBe("Há parcela com vencimento no passado: o banco não registra boleto vencido.");
    expect(api.createInvoiceCharges).not.toHaveBeenCalled();
  });

  it("with a Banco do Brasil agreement: protest at 2 days is refused in words, at 5 days it is sent", async () => {
    api.getBillingAccount.mockResolvedValue(bbAccount);
    api.createInvoiceCharges.mockResolvedValue({ titleId: "tit-7", boletos: [] });
    render(<InvoiceChargePage />);
    await generate();
    const select = await screen.findByLabelText(AFTER_DUE_TEXTS.label);
    fireEvent.change(select, { target: { value: "protestar" } });
    fireEvent.change(screen.getByLabelText(AFTER_DUE_TEXTS.days), { target: { value: "2" } });
    fireEvent.click(await generate());
    expect(screen.getByText(AFTER_DUE_TEXTS.protestRange)).toBeTruthy();
    expect(api.createInvoiceCharges).not.toHaveBeenCalled();
    fireEvent.change(screen.getByLabelText(AFTER_DUE_TEXTS.days), { target: { value: "5" } });
    fireEvent.click(await generate());
    await waitFor(() => expect(api.createInvoiceCharges.mock.calls[0]![0]).toEqual({ blingInvoiceId: "bnf-123", categoryId: "cat-in-sales", afterDueAction: "protestar", afterDueDays: 5 }));
  });

  it("a Sicoob agreement shows no after-due select; candidates lead to the chosen NF by its id", async () => {
    address = "";
    api.getBillingAccount.mockResolvedValue({ ...bbAccount, provider: "sicoob" });
    api.lookupInvoiceForCharge.mockResolvedValueOnce({ candidates: [{ blingInvoiceId: "bnf-1202-f", number: "1202", series: "1", issuer: "Filial", issueDate: null, customerName: "Oficina", total: 80 }] });
    render(<InvoiceChargePage />);
    fireEvent.change(screen.getByLabelText(T.query), { target: { value: " 1202 " } });
    fireEvent.change(screen.getByLabelText(T.unit), { target: { value: "filial" } });
    fireEvent.click(screen.getByRole("button", { name: T.search }));
    fireEvent.click(await screen.findByRole("button", { name: "Usar esta" }));
    await generate();
    expect(api.lookupInvoiceForCharge.mock.calls).toEqual([[{ q: "1202", unit: "filial" }], [{ id: "bnf-1202-f" }]]);
    expect(screen.queryByLabelText(AFTER_DUE_TEXTS.label)).toBeNull();
  });
});
