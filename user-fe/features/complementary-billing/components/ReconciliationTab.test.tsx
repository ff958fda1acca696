// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ComplementaryOrderReconciliation, InvoiceCandidate } from "@/features/erp-connection";
import { CHARGE_TEXTS, RECONCILIATION_TEXTS as T } from "../texts";

const bling = {
  listComplementaryCharges: vi.fn(async () => [] as unknown[]),
  getComplementaryOrder: vi.fn<(number: string) => Promise<ComplementaryOrderReconciliation>>(),
  getComplementaryInvoice: vi.fn<(number: string, query?: unknown) => Promise<ComplementaryOrderReconciliation | { candidates: InvoiceCandidate[] }>>(),
  saveComplementaryOrder: vi.fn<(number: string, input: unknown, call?: { idempotencyKey?: string }) => Promise<unknown>>(),
};
vi.mock("@/features/erp-connection/api", async (original) => {
  const actual = await original<typeof import("@/features/erp-connection/api")>();
  return { ...actual, blingApi: { ...actual.blingApi, ...bling } };
});
vi.mock("@/shared/finance-categories/useIncomeCategories", () => ({ useIncomeCategories: () => [{ id: "cat-1", name: "Vendas" }] }));

const { NetworkError } = await import("@/shared/api");
const { ToastProvider } = await import("@/shared/store-context");
const { ReconciliationTab } = await import("./ReconciliationTab");

const account = (summary: Partial<ComplementaryOrderReconciliation["summary"]> = {}, fields: Partial<ComplementaryOrderReconciliation> = {}): ComplementaryOrderReconciliation => ({
  order: { number: "2069" }, orderDate: "2026-03-01", customer: { name: "Padaria Pão Quente Ltda", document: "11.222.333/0001-81" },
  summary: { orderProductsTotal: 6200, invoicesIpi: 93, commercialTotal: 6293, kovalAmount: 1953, alreadyCharged: 0, tamoroBalance: 4340, issues: [], requiresAccountingSignOff: false, ...summary },
  installments: [{ dueDate: "2099-04-10", amount: 976.5 }, { dueDate: "2099-05-10", amount: 976.5 }],
  invoices: [{ number: "1234", series: "1", status: "authorized", productsTotal: 1860, ipi: 93, total: 1953 }],
  activeCharge: null, ...fields,
});

function open() {
  render(
    <ToastProvider>
      <ReconciliationTab />
    </ToastProvider>,
  );
}
const type = (label: string, value: string) => fireEvent.change(screen.getByLabelText(label), { target: { value } });
const text = (element: HTMLElement) => element.textContent!.replace(/\u00a0/g, " ");
async function lookUpOrder(answer: ComplementaryOrderReconciliation) {
  bling.getComplementaryOrder.mockResolvedValue(answer);
  open();
  type(T.orderNumber, "2069");
  fireEvent.click(screen.getByRole("button", { name: T.submit }));
  await screen.findByText(T.orderHeading("2069", "Padaria Pão Quente Ltda"));
}
const accountRows = () => within(screen.getByRole("table", { name: T.accountTitle })).getAllByRole("row").map(text);
const lastAlert = () => screen.getAllByRole("alert").at(-1)!.textContent;

beforeEach(() => {
  Object.values(bling).forEach((mock) => mock.mockReset());
  bling.listComplementaryCharges.mockResolvedValue([]);
});
afterEach(cleanup);

describe("ReconciliationTab", () => {
  it("shows the balance's account in order, without the earlier charges row when nothing was charged", async () => {
    await lookUpOrder(account());
    expect(accountRows()).toEqual([
      "Produtos do pedidoR$ 6.200,00", "IPI destacado nas notasR$ 93,00", "Total comercialR$ 6.293,00", "Notas da KOVAL (total)-R$ 1.953,00", "Saldo para a cobrança complementarR$ 4.340,00",
    ]);
    expect(text(document.body)).toContain("Vencimento das notas: 10/04/2099 (R$ 976,50), 10/05/2099 (R$ 976,50)");
    expect(text(document.body)).toContain("NF 1234 série 1 autorizada");
    expect(screen.queryByText(T.issuesTitle)).toBeNull();
    cleanup();
    await lookUpOrder(account({ alreadyCharged: 100, tamoroBalance: 4240 }));
    expect(accountRows()).toContain("Já cobrado antes-R$ 100,00");
    cleanup();
    // Freight goes whole on the NF: it shows as its own row, so the rows add up to the commercial total.
    await lookUpOrder(account({ orderFreight: 50, commercialTotal: 6343, kovalAmount: 2003 }));
    expect(accountRows().slice(0, 4)).toEqual(["Produtos do pedidoR$ 6.200,00", "Frete e despesas do pedidoR$ 50,00", "IPI destacado nas notasR$ 93,00", "Total comercialR$ 6.343,00"]);
  });

  it("a price divergence alone still lets the balance be charged, with the sentence about the fiscal document; another blocks the form", async () => {
    const price = { code: "price_mismatch", severity: "blocking" as const, message: "Preço diferente." };
    await lookUpOrder(account({ issues: [price, { code: "no_invoice_x", severity: "warning", message: "Aviso." }], requiresAccountingSignOff: true }));
    expect(screen.getByText(T.signOff)).toBeTruthy();
    expect(screen.getByRole("button", { name: T.submitCharge })).toBeTruthy();
    cleanup();
    await lookUpOrder(account({ issues: [price, { code: "item_not_on_order", severity: "blocking", message: "Item a mais." }] }));
    expect(screen.getByText(T.cannotCharge)).toBeTruthy();
    expect(screen.queryByRole("button", { name: T.submitCharge })).toBeNull();
  });

  it("an NF number of two units shows the choice, and the second candidate loads its order by id", async () => {
    const candidate = (id: string, issuer: string): InvoiceCandidate => ({ blingInvoiceId: id, number: "1500", series: "1", issuer, issueDate: null, customerName: "Padaria Pão Quente Ltda", total: 100 });
    bling.getComplementaryInvoice.mockResolvedValueOnce({ candidates: [candidate("nf-m", "Matriz"), candidate("nf-f", "Filial")] }).mockResolvedValueOnce(account());
    open();
    fireEvent.click(screen.getByRole("radio", { name: T.byInvoice }));
    type(T.unit, "");
    type(T.invoiceNumber, "1500");
    fireEvent.click(screen.getByRole("button", { name: T.submit }));
    const buttons = await screen.findAllByRole("button", { name: "Usar esta" });
    expect(bling.getComplementaryInvoice).toHaveBeenLastCalledWith("1500", { unit: "" });
    fireEvent.click(buttons[1]!);
    await screen.findByText(T.orderHeading("2069", "Padaria Pão Quente Ltda"));
    expect(bling.getComplementaryInvoice).toHaveBeenLastCalledWith("1500", { id: "nf-f" });
  });

  it("an order already charged shows only the sentence about its charge", async () => {
    await lookUpOrder(account({}, { activeCharge: { amount: 4340, fiscalDocument: "NFS-e 88", confirmedAt: "2026-03-02T15:00:00Z" } }));
    expect(screen.getByText(T.activeCharge("R$ 4.340,00", "NFS-e 88", "02/03/2026"), { normalizer: (s) => s.replace(/\u00a0/g, " ") })).toBeTruthy();
    expect(screen.queryByLabelText(T.document)).toBeNull();
  });

  it("checks the document, the confirmation and the plan in that order, then charges under a key kept across a lost answer", async () => {
    await lookUpOrder(account());
    const submit = () => fireEvent.click(screen.getByRole("button", { name: T.submitCharge }));
    // The first income category is chosen once the list has arrived.
    await waitFor(() => expect((screen.getByRole("button", { name: T.submitCharge }) as HTMLButtonElement).disabled).toBe(false));
    submit();
    expect(lastAlert()).toBe(T.noDocument);
    type(T.document, "NFS-e 88");
    submit();
    expect(lastAlert()).toBe(T.notConfirmed);
    fireEvent.click(screen.getByLabelText(T.confirm));
    fireEvent.click(screen.getByRole("radio", { name: CHARGE_TEXTS.plan }));
    type("Em quantas parcelas", "2");
    type("Primeiro vencimento", "2099-04-10");
    type("Valor da parcela 2", "2169,99");
    submit();
    expect(lastAlert()).toBe(T.planSum);
    expect(bling.saveComplementaryOrder).not.toHaveBeenCalled();

    type("Valor da parcela 2", "2170,00");
    bling.saveComplementaryOrder.mockRejectedValueOnce(new NetworkError(new Error("lost"))).mockResolvedValueOnce({ charge: { amount: 4340, fiscalDocument: "NFS-e 88", titleId: "tit-9" }, boletos: [{ installmentId: "i1", number: 1, outcome: "emitido", message: null }, { installmentId: "i2", number: 2, outcome: "falhou", message: "CEP inválido" }] });
    submit();
    await waitFor(() => expect(bling.saveComplementaryOrder).toHaveBeenCalledTimes(1));
    await screen.findByRole("button", { name: T.submitCharge });
    submit();
    await screen.findByText(T.result("R$ 4.340,00", "NFS-e 88"), { normalizer: (s) => s.replace(/\u00a0/g, " ") });
    const [first, second] = bling.saveComplementaryOrder.mock.calls;
    expect(first![1]).toEqual({ fiscalDocument: "NFS-e 88", accepted: true, categoryId: "cat-1", installmentPlan: [{ dueDate: "2099-04-10", amount: 2170 }, { dueDate: "2099-05-10", amount: 2170 }] });
    expect(second![2]!.idempotencyKey).toBe(first![2]!.idempotencyKey);
    expect(screen.getByText("Parcela 2: boleto não emitido (CEP inválido)")).toBeTruthy();
    expect(bling.listComplementaryCharges).toHaveBeenCalledTimes(2);
  });
});
