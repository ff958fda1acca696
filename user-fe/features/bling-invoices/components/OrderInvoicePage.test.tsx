// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { NETWORK_ERROR_MESSAGE, NetworkError } from "@/shared/api";
import type { BlingOrderForInvoice, OrderInvoice, PrepareOrderInvoiceBody } from "../api";
import { ORDER_INVOICE_TEXTS as T } from "../texts";

const api = {
  getBlingOrderForInvoice: vi.fn<(n: string) => Promise<BlingOrderForInvoice>>(),
  listBlingOperationNatures: vi.fn(async () => [{ id: 15103, descricao: "Venda de mercadorias" }]),
  prepareOrderInvoice: vi.fn<(n: string, body: PrepareOrderInvoiceBody) => Promise<OrderInvoice>>(),
  sendOrderInvoice: vi.fn<(id: string, revision: number) => Promise<OrderInvoice>>(),
  syncOrderInvoice: vi.fn<(id: string, invoiceId?: number) => Promise<OrderInvoice>>(),
  listOrderInvoices: vi.fn(async () => ({ data: [] as OrderInvoice[], total: 0 })),
};
vi.mock("../api", async (original) => ({ ...(await original<typeof import("../api")>()), blingInvoicesApi: api }));
vi.mock("next/navigation", () => ({ usePathname: () => "/financeiro/emitir-nf-pedido", useSearchParams: () => new URLSearchParams(""), useRouter: () => ({ replace: vi.fn(), push: vi.fn() }) }));
vi.mock("@/shared/store-context", async (original) => ({ ...(await original<typeof import("@/shared/store-context")>()), useFeatures: () => ({ hasFeature: () => true }) }));

const { OrderInvoicePage } = await import("./OrderInvoicePage");

const order = (number = "2069"): BlingOrderForInvoice => ({
  orderNumber: number, revision: 1, customer: { name: "Padaria Pão Quente Ltda", document: "11444777000161", uf: "SP" },
  issuer: { name: "Loja Demo Comércio Ltda", document: "11222333000181" }, issuerUnit: null, volumes: null, invoices: [], blocking: [],
  items: [{ id: "a", code: "CHV-006", description: "Chave de fenda", quantity: 10, available: 8, unit: "UN", unitPrice: 10 }],
});
const emission = (fields: Partial<OrderInvoice> = {}): OrderInvoice => ({
  id: "oi-1", orderNumber: "2069", revision: 1, stage: "draft",
  document: { number: "1301", series: "1", status: 1, total: 56, key: null, fiscalTotals: { products: 56, icms: null, source: "api" } },
  priceAdjustments: [], message: null,
  snapshot: { natureId: 15103, natureDescription: "Venda de mercadorias", discountPercent: 30, lines: [{ itemId: "a", quantity: 8 }], preview: order() },
  createdByName: "Gabriel Lima", createdAt: "2026-12-16T12:00:00Z", ...fields,
});

async function searchOrder(number = "2069") {
  fireEvent.change(screen.getByLabelText(T.orderNumber), { target: { value: number } });
  fireEvent.click(screen.getByRole("button", { name: T.search }));
  await screen.findByText(T.orderHeading(number));
}
const prepareButton = () => screen.getByRole("button", { name: T.prepare }) as HTMLButtonElement;
const discountInput = () => screen.getByLabelText(T.discount) as HTMLInputElement;
const requestIds = () => api.prepareOrderInvoice.mock.calls.map(([, body]) => body.requestId);

beforeEach(() => {
  Object.values(api).forEach((mock) => mock.mockClear());
  api.getBlingOrderForInvoice.mockImplementation(async (n) => order(n));
  api.prepareOrderInvoice.mockReset();
});
afterEach(cleanup);

describe("OrderInvoicePage", () => {
  it("a retried preparation reuses its requestId; a corrected discount or order number makes a new one", async () => {
    api.prepareOrderInvoice.mockRejectedValue(new NetworkError(new TypeError("fetch failed")));
    render(<OrderInvoicePage />);
    await searchOrder();
    fireEvent.change(screen.getByLabelText(T.nature), { target: { value: "15103" } });
    fireEvent.change(discountInput(), { target: { value: "30" } });
    const prepareAndWait = async (count: number) => {
      await waitFor(() => expect(prepareButton().disabled).toBe(false));
      fireEvent.click(prepareButton());
      await waitFor(() => expect(api.prepareOrderInvoice).toHaveBeenCalledTimes(count));
      await screen.findByText("Sem conexão com o servidor.");
    };
    await prepareAndWait(1);
    await prepareAndWait(2);
    fireEvent.change(discountInput(), { target: { value: "30,5" } });
    await prepareAndWait(3);
    await searchOrder("2070");
    fireEvent.change(screen.getByLabelText(T.nature), { target: { value: "15103" } });
    fireEvent.change(discountInput(), { target: { value: "30,5" } });
    await prepareAndWait(4);
    const ids = requestIds();
    expect(ids[1]).toBe(ids[0]);
    expect(new Set(ids).size).toBe(3);
    expect(api.prepareOrderInvoice.mock.calls[0]).toEqual(["2069", { revision: 1, items: [{ itemId: "a", quantity: 8 }], discountPercent: 30, natureId: 15103, requestId: ids[0] }]);
    expect(api.prepareOrderInvoice.mock.calls[3]![0]).toBe("2070");
  });

  it("the discount field takes 99,99 (no native step) and refuses a third decimal and 100 in words", async () => {
    render(<OrderInvoicePage />);
    await searchOrder();
    expect(discountInput().type).toBe("text");
    expect(discountInput().getAttribute("step")).toBeNull();
    fireEvent.change(discountInput(), { target: { value: "99,99" } });
    expect(discountInput().validity.valid).toBe(true);
    expect(screen.queryByText(T.discountRange)).toBeNull();
    expect(screen.getByText(T.discountedPrice("99,99")).nextSibling?.textContent).toBe("R$\u00a00,001");
    for (const refused of ["99,9999", "100"]) {
      fireEvent.change(discountInput(), { target: { value: refused } });
      expect(discountInput().value).toBe(refused);
      expect(screen.getAllByText(T.discountRange).length).toBeGreaterThan(0);
      expect(prepareButton().disabled).toBe(true);
    }
    fireEvent.change(discountInput(), { target: { value: "" } });
    expect(screen.getByText(T.discountBlank)).toBeTruthy();
  });

  it("shows the draft for review, sends it only after the confirmation, then follows it", async () => {
    api.prepareOrderInvoice.mockResolvedValue(emission({ priceAdjustments: [{ code: "CHV-006", previewUnitPrice: 7.0035, blingUnitPrice: 7, previewTotal: 56.03, blingTotal: 56, difference: -0.03 }] }));
    api.sendOrderInvoice.mockResolvedValue(emission({ stage: "sending", revision: 2, document: { ...emission().document!, status: 8 }, message: "Aguardando a SEFAZ." }));
    render(<OrderInvoicePage />);
    await searchOrder();
    fireEvent.change(screen.getByLabelText(T.nature), { target: { value: "15103" } });
    fireEvent.click(prepareButton());
    await screen.findByText(T.draftHeading);
    const text = () => document.body.textContent!.replace(/\u00a0/g, " ");
    expect(text()).toContain("Pendente · NF 1301 série 1");
    expect(text()).toContain("CHV-006: preço unitário da prévia R$ 7,0035 → R$ 7,00 no Bling. Subtotal: R$ 56,03 → R$ 56,00. Diferença: -R$ 0,03.");
    expect(screen.getAllByText(T.notInformed).length).toBe(13);
    expect(api.sendOrderInvoice).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole("button", { name: T.review }));
    expect(text()).toContain("Emitir NF-e de R$ 56,00 no Bling de Loja Demo Comércio Ltda (11.222.333/0001-81), com desconto adicional de 30% nos itens?");
    expect(text()).toContain(T.confirmAdjusted);
    fireEvent.click(screen.getByRole("button", { name: T.confirm }));
    await screen.findByText("Aguardando a SEFAZ.");
    expect(api.sendOrderInvoice.mock.calls).toEqual([["oi-1", 1]]);
    expect(screen.getByText(T.statusHeading)).toBeTruthy();
    expect(screen.queryByRole("button", { name: T.review })).toBeNull();
  });

  it("a send whose answer was lost reads the emission again: one that went through is followed, one refused shows why with the current draft", async () => {
    api.prepareOrderInvoice.mockResolvedValue(emission());
    api.sendOrderInvoice.mockRejectedValue(new NetworkError(new Error("lost")));
    api.listOrderInvoices.mockResolvedValue({ data: [emission({ stage: "sending", revision: 2, document: { ...emission().document!, status: 8 }, message: "Aguardando a SEFAZ." })], total: 1 });
    render(<OrderInvoicePage />);
    await searchOrder();
    fireEvent.change(screen.getByLabelText(T.nature), { target: { value: "15103" } });
    fireEvent.click(prepareButton());
    await screen.findByText(T.draftHeading);
    fireEvent.click(screen.getByRole("button", { name: T.review }));
    fireEvent.click(screen.getByRole("button", { name: T.confirm }));
    await screen.findByText("Aguardando a SEFAZ.");
    expect(api.listOrderInvoices).toHaveBeenCalledWith({ orderNumber: "2069", page: 1, perPage: 50 });
    expect(screen.getByText(T.statusHeading)).toBeTruthy();
    expect(document.body.textContent).not.toContain(NETWORK_ERROR_MESSAGE);
    expect(screen.queryByRole("button", { name: T.review })).toBeNull();
  });
});
