// @vitest-environment jsdom
// The sale page's buttons and texts follow the sale's record and the platform; each action
// replaces the sale with the server's answer.
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { SaleDetail } from "@/shared/records/sale";
import { WAIT } from "@/shared/wait-limit.testing";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const NOW = Date.parse("2026-03-10T12:00:00Z");
const minutesAgo = (minutes: number) => new Date(NOW - minutes * 60_000).toISOString();
const KEY = "35260312345678000195650010000000421000332147";

function saleOf(fields: Partial<SaleDetail> = {}): SaleDetail {
  return {
    id: "sale-42",
    date: minutesAgo(40),
    customerId: null,
    items: [
      { id: "l1", saleId: "sale-42", productId: "p1", productName: "Café 500 g", quantity: 2, unitPrice: 18.9, itemId: null, productItem: null, product: null },
    ],
    subtotal: 37.8,
    discount: 0,
    total: 37.8,
    payments: [{ method: "pix", amount: "37.80" }],
    paymentMethod: "pix",
    status: "autorizada",
    nfceNumber: null,
    nfceSeries: null,
    nfceKey: null,
    nfceProtocol: null,
    nfceAuthorizedAt: null,
    nfceEnvironment: null,
    nfceEmissionType: null,
    nfceQrCode: null,
    nfceStatusCode: null,
    nfceStatusMessage: null,
    nfceContingencyAt: null,
    operator: "Carla Dias",
    sellerUserId: null,
    rejectionReason: null,
    ...fields,
  };
}

const issued = (fields: Partial<SaleDetail>) =>
  saleOf({ nfceNumber: 42, nfceSeries: 1, nfceKey: KEY, nfceEnvironment: 2, nfceEmissionType: 1, ...fields });
const authorized = (at: string) => issued({ nfceProtocol: "135260000000042", nfceAuthorizedAt: at });

let current: SaleDetail = saleOf();
// One answer for the next call of a path: an Error is thrown as the server's refusal.
const next = new Map<string, unknown>();
const apiJson = vi.fn(async (path: string, _init?: RequestInit): Promise<unknown> => {
  if (next.has(path)) {
    const value = next.get(path);
    next.delete(path);
    if (value instanceof Error) throw value;
    return value;
  }
  if (path === "/settings/company") return {};
  if (path === "/sales/sale-42") return current;
  if (path === "/service-invoices?saleId=sale-42") return [];
  throw new Error("unexpected " + path);
});
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));
vi.mock("next/navigation", () => ({
  useRouter: () => ({ back: vi.fn(), push: vi.fn(), replace: vi.fn() }),
  useSearchParams: () => new URLSearchParams("id=sale-42"),
}));
let web = true;
let mayCancel = true;
const toast = vi.fn();
vi.mock("@/shared/store-context", async (original) => ({
  ...(await original<object>()),
  useCanEmitNfce: () => web,
  useNfseEnabled: () => false,
  useToast: () => toast,
  useBranding: () => ({ tradeName: "Mercadinho" }),
  usePermissions: () => ({ permissions: [], loading: false, hasPermission: (key: string) => key !== "cancel_sale" || mayCancel }),
}));
const printReceipt = vi.fn(async (_doc: unknown, _options: unknown): Promise<unknown> => ({ path: "direct", ok: true }));
vi.mock("@/shared/printing", async (original) => ({
  ...(await original<object>()),
  usePrint: () => vi.fn(),
  useReceiptPrint: () => ({ printReceipt, printing: false, direct: true, settings: null }),
}));

const { SaleDetailPage } = await import("./SaleDetailPage");
const { ApiError, NetworkError } = await import("@/shared/api");

beforeEach(() => {
  web = true;
  mayCancel = true;
  next.clear();
  apiJson.mockClear();
  printReceipt.mockClear();
  toast.mockClear();
});
afterEach(cleanup);

async function openPage(sale: SaleDetail) {
  current = sale;
  render(<SaleDetailPage now={() => NOW} />);
  await screen.findByText("Venda #SALE-42");
}

const actionButtons = () =>
  screen
    .getAllByRole("button")
    .map((button) => button.textContent)
    .filter((label) => label !== "Voltar");

const EXPIRED = "Prazo de 30 minutos vencido: cancelamento só pelo SIPET da SEFAZ-SP";

describe("sale page: what is offered", () => {
  it.each<[string, boolean, SaleDetail, string[], string[], string[]]>([
    ["desktop, no NFC-e", false, saleOf(), ["Imprimir comprovante", "Cancelar compra"], [], ["NFC-e", "Emitir NFC-e"]],
    ["web, no NFC-e", true, saleOf(), ["Emitir NFC-e", "Imprimir comprovante", "Cancelar compra"], [], [EXPIRED]],
    ["web, authorised 29:59 ago", true, authorized(new Date(NOW - 29 * 60_000 - 59_000).toISOString()), ["Baixar XML", "Cancelar NFC-e"], ["000000042 / 001", "Homologação"], [EXPIRED]],
    ["web, authorised 30:00 ago", true, authorized(minutesAgo(30)), ["Baixar XML"], [EXPIRED], []],
    ["desktop, authorised 10 min ago", false, authorized(minutesAgo(10)), ["Baixar XML"], ["3526 0312 3456 7800 0195 6500 1000 0000 4210 0033 2147"], [EXPIRED]],
    ["web, rejected", true, issued({ status: "rejeitada", rejectionReason: "Rejeição 778: NCM inexistente" }), ["Reenviar NFC-e", "Cancelar compra"], ["Motivo da rejeição", "Rejeição 778: NCM inexistente"], []],
    ["desktop, rejected", false, issued({ status: "rejeitada", rejectionReason: "Rejeição 778" }), ["Cancelar compra"], ["Motivo da rejeição"], []],
    ["web, pending", true, issued({ status: "pendente" }), ["Reenviar NFC-e", "Cancelar compra"], [], []],
    ["desktop, a key but no NFC-e number", false, issued({ nfceNumber: null }), ["Imprimir comprovante", "Cancelar compra"], [], ["Baixar XML"]],
    [
      "web, contingency with its time",
      true,
      issued({ status: "contingencia", nfceEmissionType: 9, nfceContingencyAt: "2026-03-10T09:00:00Z", nfceStatusMessage: "Sem resposta" }),
      ["Transmitir agora"],
      ["Emitida em contingência, falta transmitir", "Prazo de transmissão: 11/03/2026, 06:00.", "Sem resposta"],
      [],
    ],
    ["web, contingency without its time", true, issued({ status: "contingencia", nfceEmissionType: 9 }), ["Transmitir agora"], ["Emitida em contingência, falta transmitir"], ["Prazo de transmissão"]],
    ["web, cancelled NFC-e", true, { ...authorized(minutesAgo(5)), status: "cancelada" }, ["Baixar XML"], [], [EXPIRED]],
  ])("%s", async (_name, onWeb, sale, buttons, shown, hidden) => {
    web = onWeb;
    await openPage(sale);
    expect(actionButtons()).toEqual(buttons);
    for (const text of shown) expect(screen.getAllByText(text, { exact: false }).length, text).toBeGreaterThan(0);
    for (const text of hidden) expect(screen.queryByText(text, { exact: false }), text).toBeNull();
  });

  it("an old sale with no payment lines shows one payment of its method for its total", async () => {
    await openPage(saleOf({ payments: [], paymentMethod: "dinheiro", total: 37.8 }));
    expect(screen.getAllByTestId("sale-payment").map((row) => row.textContent)).toEqual(["DinheiroR$ 37,80".replace(" ", "\u00a0")]);
  });
});

describe("sale page: actions", () => {
  const answer = (path: string, value: unknown) => next.set(path, value);

  it("emits the NFC-e and then offers its cancellation within the window", async () => {
    await openPage(saleOf());
    const emitted = authorized(new Date(NOW).toISOString());
    answer("/sales/sale-42/nfce", { sale: emitted, status: "autorizada", rejectionReason: null });
    fireEvent.click(screen.getByRole("button", { name: "Emitir NFC-e" }));
    expect(await screen.findByText("NFC-e autorizada.")).toBeTruthy();
    expect(actionButtons()).toEqual(["Baixar XML", "Cancelar NFC-e"]);
  });

  it("refuses a reason of 14 characters after trimming and sends one of 15, trimmed", async () => {
    await openPage(authorized(minutesAgo(1)));
    fireEvent.click(screen.getByRole("button", { name: "Cancelar NFC-e" }));
    const dialog = await screen.findByRole("alertdialog");
    const reason = within(dialog).getByLabelText("Motivo (15 a 255 caracteres)");
    fireEvent.change(reason, { target: { value: "  cliente errado  " } });
    expect(within(dialog).getByText("14/255")).toBeTruthy();
    fireEvent.click(within(dialog).getByRole("button", { name: "Sim, cancelar a NFC-e" }));
    expect(await within(dialog).findByText("O motivo precisa ter entre 15 e 255 caracteres.")).toBeTruthy();
    const callsBefore = apiJson.mock.calls.length;

    answer("/sales/sale-42/nfce/cancel", { ...authorized(minutesAgo(1)), status: "cancelada" });
    fireEvent.change(reason, { target: { value: "  cliente errado.  " } });
    fireEvent.click(within(dialog).getByRole("button", { name: "Sim, cancelar a NFC-e" }));
    expect(await screen.findByText("NFC-e cancelada e estoque estornado.")).toBeTruthy();
    expect(apiJson.mock.calls.slice(callsBefore).filter(([path]) => path.includes("/nfce")).map(([path, init]) => [path, init?.body])).toEqual([
      ["/sales/sale-42/nfce/cancel", JSON.stringify({ reason: "cliente errado." })],
    ]);
    expect(screen.queryByRole("alertdialog")).toBeNull();
  });

  it("reprints the receipt without a drawer pulse, on the desktop too", async () => {
    web = false;
    await openPage(saleOf({ payments: [{ method: "dinheiro", amount: 50 }] }));
    fireEvent.click(screen.getByRole("button", { name: "Imprimir comprovante" }));
    await vi.waitFor(() => expect(toast).toHaveBeenCalledWith("Comprovante impresso"), WAIT);
    expect(printReceipt.mock.calls.map(([document, options]) => [(document as { kind: string }).kind, options])).toEqual([["non-fiscal", { cash: false }]]);
  });

  it("offers no Cancelar compra to a cashier without cancel_sale, and shows the server's refusal in its words", async () => {
    mayCancel = false;
    await openPage(saleOf());
    expect(screen.queryByRole("button", { name: "Cancelar compra" })).toBeNull();
    cleanup();
    // Taken away while the page was open: the server refuses, and says so.
    mayCancel = true;
    await openPage(saleOf());
    answer("/sales/sale-42/cancel", new ApiError(403, "Você não tem permissão para esta ação."));
    fireEvent.click(screen.getByRole("button", { name: "Cancelar compra" }));
    fireEvent.click(await screen.findByRole("button", { name: "Sim, cancelar a venda" }));
    expect(await screen.findByText("Você não tem permissão para esta ação.")).toBeTruthy();
    expect(screen.queryByText("Não foi possível cancelar a venda. Tente novamente.")).toBeNull();
  });

  it("a second cancellation of the sale answered 409 says it was already cancelled", async () => {
    await openPage(saleOf());
    answer("/sales/sale-42/cancel", new ApiError(409, "Esta venda já foi cancelada."));
    fireEvent.click(screen.getByRole("button", { name: "Cancelar compra" }));
    fireEvent.click(await screen.findByRole("button", { name: "Sim, cancelar a venda" }));
    expect(await screen.findByText("Esta venda já foi cancelada.")).toBeTruthy();
  });

  // The first try was booked and its answer lost: a 409, or a lost answer, reads the sale again,
  // so the page stops offering what a live sale offers.
  it.each<[string, () => Error]>([
    ["answered 409", () => new ApiError(409, "Esta venda já foi cancelada.")],
    ["whose answer is lost", () => new NetworkError(new TypeError("fetch failed"))],
  ])("a sale cancellation %s shows the sale as the server has it", async (_name, failure) => {
    await openPage(saleOf());
    answer("/sales/sale-42/cancel", failure());
    current = saleOf({ status: "cancelada" });
    fireEvent.click(screen.getByRole("button", { name: "Cancelar compra" }));
    fireEvent.click(await screen.findByRole("button", { name: "Sim, cancelar a venda" }));
    await vi.waitFor(() => expect(screen.queryByRole("button", { name: "Cancelar compra" })).toBeNull(), WAIT);
    expect(screen.getAllByText("Cancelada").length).toBeGreaterThan(0);
    expect(screen.queryByRole("button", { name: "Emitir NFC-e" })).toBeNull();
  });

  it("an NFC-e cancellation answered 409 reads the sale again", async () => {
    await openPage(authorized(minutesAgo(5)));
    answer("/sales/sale-42/nfce/cancel", new ApiError(409, "A NFC-e já foi cancelada."));
    current = { ...authorized(minutesAgo(5)), status: "cancelada" };
    fireEvent.click(screen.getByRole("button", { name: "Cancelar NFC-e" }));
    fireEvent.change(await screen.findByLabelText("Motivo (15 a 255 caracteres)"), { target: { value: "venda lançada em duplicidade" } });
    fireEvent.click(screen.getByRole("button", { name: "Sim, cancelar a NFC-e" }));
    await vi.waitFor(() => expect(screen.queryByRole("button", { name: "Cancelar NFC-e" })).toBeNull(), WAIT);
    expect(screen.getByRole("button", { name: "Baixar XML" })).toBeTruthy();
  });
});
