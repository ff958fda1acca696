// @vitest-environment jsdom
// The quote page offers what the quote's status and the store's features allow, and each
// confirmed action replaces the quote with the server's answer.
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { lineOf, quoteOf } from "../../page-fixtures.testing";
import type { ConversionPreview, Quote } from "../../records";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let current: Quote = quoteOf();
// Answers for the next call of "METHOD path"; a function is called with the request.
const next = new Map<string, unknown[]>();
const apiJson = vi.fn(async (path: string, init?: RequestInit): Promise<unknown> => {
  const key = `${init?.method ?? "GET"} ${path}`;
  const queued = next.get(key);
  if (queued && queued.length > 0) {
    const value = queued.shift();
    if (value instanceof Error) throw value;
    return typeof value === "function" ? (value as (init?: RequestInit) => unknown)(init) : value;
  }
  if (key === "GET /settings/company") return { tradeName: "Oficina Boa", assetConfig: null };
  if (key === "GET /quotes/q1") return current;
  if (key.startsWith("GET /service-orders?")) return { data: [{ id: "os-9" }], total: 1 };
  throw new Error("unexpected " + key);
});
const queue = (key: string, ...values: unknown[]) => next.set(key, [...(next.get(key) ?? []), ...values]);
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));
const push = vi.fn();
vi.mock("next/navigation", () => ({
  useRouter: () => ({ back: vi.fn(), push, replace: vi.fn() }),
  useSearchParams: () => new URLSearchParams("id=q1"),
}));
let serviceOrdersOn = false;
let canEmitNfce = true;
let seesCost = true;
const toast = vi.fn();
vi.mock("@/shared/store-context", async (original) => ({
  ...(await original<object>()),
  useFeatures: () => ({ features: [], loading: false, hasFeature: (key: string) => key !== "service_orders" || serviceOrdersOn }),
  useCanEmitNfce: () => canEmitNfce,
  usePermissions: () => ({ permissions: [], loading: false, hasPermission: (key: string) => key !== "view_cost" || seesCost }),
  useToast: () => toast,
}));
const print = vi.fn();
vi.mock("@/shared/printing/provider", () => ({ usePrint: () => print }));
const openExternal = vi.fn(async (_url: string) => undefined);
vi.mock("@/shared/platform", async (original) => ({ ...(await original<object>()), platform: { openExternal } }));

const { QuoteDetailPage } = await import("./QuoteDetailPage");
const { ApiError, NetworkError } = await import("@/shared/api");

beforeEach(() => {
  serviceOrdersOn = false;
  canEmitNfce = true;
  seesCost = true;
  next.clear();
  for (const mock of [apiJson, push, toast, print, openExternal]) mock.mockClear();
});
afterEach(cleanup);

async function openPage(quote: Quote) {
  current = quote;
  render(<QuoteDetailPage />);
  await screen.findByText(`Orçamento Nº ${quote.number}`);
}

const buttonLabels = () => screen.getAllByRole("button").map((button) => button.textContent);
const calls = (key: string) => apiJson.mock.calls.filter(([path, init]) => `${init?.method ?? "GET"} ${path}` === key);

describe("quote page: what is offered", () => {
  it.each<[string, Quote, boolean, string[], string[]]>([
    ["a draft", quoteOf({ status: "draft" }), false, ["Imprimir", "Duplicar", "Enviar para o cliente"], ["Editar"]],
    ["a sent quote", quoteOf({ status: "sent" }), false, ["Imprimir", "WhatsApp", "Copiar link", "Duplicar", "O cliente aprovou", "O cliente recusou", "Reabrir para editar"], ["Ver como cliente"]],
    ["an approved quote, service orders on", quoteOf({ status: "approved" }), true, ["Imprimir", "WhatsApp", "Copiar link", "Duplicar", "Abrir ordem de serviço", "Converter em venda", "Reabrir para editar"], ["Ver como cliente"]],
    [
      "an approved quote with a loose line, service orders on",
      quoteOf({ status: "approved", items: [lineOf({ productId: null })] }),
      true,
      ["Imprimir", "WhatsApp", "Copiar link", "Duplicar", "Abrir ordem de serviço", "Reabrir para editar"],
      [],
    ],
  ])("%s", async (_name, quote, withOrders, buttons, links) => {
    serviceOrdersOn = withOrders;
    await openPage(quote);
    expect(buttonLabels()).toEqual(buttons);
    for (const name of links) expect(screen.getByRole("link", { name })).toBeTruthy();
    if (quote.status === "draft") expect(screen.queryByText("Ver como cliente")).toBeNull();
  });

  it("an approved quote with a loose line and no service orders says why it ends here", async () => {
    await openPage(quoteOf({ status: "approved", items: [lineOf({ productId: null })] }));
    expect(screen.getByText(/Orçamento com item avulso não vira venda/)).toBeTruthy();
    expect(screen.queryByText("Converter em venda")).toBeNull();
  });

  it("a quote converted into a service order shows Virou OS and links to the order", async () => {
    serviceOrdersOn = true;
    await openPage(quoteOf({ status: "converted", convertedSaleId: null }));
    expect(screen.getByText("Virou OS")).toBeTruthy();
    expect(screen.getByText("Este orçamento virou uma ordem de serviço.")).toBeTruthy();
    const link = await screen.findByRole("link", { name: "Ver ordem de serviço →" });
    expect(link.getAttribute("href")).toBe("/service-orders/view?id=os-9");
    expect(calls("GET /service-orders?quoteId=q1&perPage=1")).toHaveLength(1);
  });

  it("a failed load offers the way back to the list", async () => {
    queue("GET /quotes/q1", new ApiError(404, "Orçamento não encontrado."));
    render(<QuoteDetailPage />);
    fireEvent.click(await screen.findByRole("button", { name: "Voltar para Orçamentos" }));
    expect(push).toHaveBeenCalledWith("/quotes");
  });
});

describe("quote page: actions", () => {
  it("sending asks first, then shows the answered quote and the notice", async () => {
    await openPage(quoteOf({ status: "draft" }));
    queue("POST /quotes/q1/send", quoteOf({ status: "sent" }));
    fireEvent.click(screen.getByRole("button", { name: "Enviar para o cliente" }));
    fireEvent.click(within(screen.getByRole("alertdialog")).getByRole("button", { name: "Sim, enviar" }));
    await screen.findByRole("button", { name: "O cliente aprovou" });
    expect(toast).toHaveBeenCalledWith("Orçamento enviado.");
  });

  it("a refused action keeps the quote and shows the server's message in the summary", async () => {
    await openPage(quoteOf({ status: "sent" }));
    queue("POST /quotes/q1/approve", new ApiError(409, "Só um orçamento enviado pode ser aprovado."));
    fireEvent.click(screen.getByRole("button", { name: "O cliente aprovou" }));
    fireEvent.click(screen.getByRole("button", { name: "Sim, o cliente aprovou" }));
    expect((await screen.findByRole("alert")).textContent).toBe("Só um orçamento enviado pode ser aprovado.");
    expect(screen.getByRole("button", { name: "O cliente aprovou" })).toBeTruthy();
  });

  it("WhatsApp sends the customer's number once with 55 and the quote's text", async () => {
    await openPage(quoteOf({ status: "sent", customer: { ...quoteOf().customer!, phone: "+55 (11) 98765-4321" } }));
    fireEvent.click(screen.getByRole("button", { name: "WhatsApp" }));
    const url = new URL(openExternal.mock.calls[0][0]);
    expect(url.pathname).toBe("/5511987654321");
    expect(url.searchParams.get("text")).toContain("*Orçamento Nº 42* - Oficina Boa");
    expect(url.searchParams.get("text")).toContain("/orcamento/?t=tok%2Fen%201");
  });

  it("a refused clipboard tells where to copy the link from", async () => {
    await openPage(quoteOf({ status: "sent" }));
    Object.defineProperty(navigator, "clipboard", { configurable: true, value: { writeText: vi.fn(async () => Promise.reject(new Error("denied"))) } });
    fireEvent.click(screen.getByRole("button", { name: "Copiar link" }));
    expect((await screen.findByRole("alert")).textContent).toBe("Não foi possível copiar o link. Copie da barra de endereço da página do orçamento.");
  });
});

describe("quote page: conversion into a sale", () => {
  const preview: ConversionPreview = {
    canEmitNFCe: true,
    hasServices: false,
    shortfalls: [{ productId: "p1", productName: "Filtro de óleo", missing: 2, lastKnownCost: 3.456 }],
  };
  const deferred = <T,>() => {
    let resolve!: (value: T) => void;
    const promise = new Promise<T>((r) => (resolve = r));
    return { promise, resolve };
  };

  it("Confirmar waits for this opening's preview; the prefilled cost and the key travel with the sale", async () => {
    await openPage(quoteOf({ status: "approved", total: 50 }));
    const first = deferred<ConversionPreview>();
    const second = deferred<ConversionPreview>();
    queue("GET /quotes/q1/conversion-preview", () => first.promise, () => second.promise, preview);

    fireEvent.click(screen.getByRole("button", { name: "Converter em venda" }));
    const confirm = () => within(screen.getByRole("alertdialog")).getByRole("button", { name: "Confirmar e gerar a venda" }) as HTMLButtonElement;
    expect(confirm().disabled).toBe(true);
    fireEvent.click(within(screen.getByRole("alertdialog")).getByRole("button", { name: "Cancelar" }));

    // The answer for the first opening arrives while the second is open: it does not count.
    fireEvent.click(screen.getByRole("button", { name: "Converter em venda" }));
    await act(async () => first.resolve({ ...preview, shortfalls: [] }));
    expect(confirm().disabled).toBe(true);
    await act(async () => second.resolve(preview));
    expect(confirm().disabled).toBe(false);
    expect((screen.getByLabelText("Custo por unidade de Filtro de óleo") as HTMLInputElement).value).toBe("3,456");

    fireEvent.change(screen.getByLabelText("Fornecedor (opcional)"), { target: { value: " Auto Peças " } });
    fireEvent.click(screen.getByRole("button", { name: "Dinheiro" }));
    queue("POST /quotes/q1/convert", new ApiError(502, "Sem resposta."), quoteOf({ status: "converted", convertedSaleId: "sale-7" }));
    fireEvent.click(confirm());
    await screen.findByText("Sem resposta.");

    // The retry reopens the dialog: the method and the supplier are as they were.
    fireEvent.click(screen.getByRole("button", { name: "Converter em venda" }));
    await waitFor(() => expect(confirm().disabled).toBe(false));
    fireEvent.click(confirm());
    await waitFor(() => expect(push).toHaveBeenCalledWith("/reports/sales/view?id=sale-7"));

    const [firstTry, retry] = calls("POST /quotes/q1/convert").map(([, init]) => init!);
    expect(JSON.parse(String(retry.body))).toEqual({
      payments: [{ method: "dinheiro", amount: 50 }],
      emitNFCe: true,
      stockPurchases: [{ productId: "p1", quantity: 2, unitCost: 3.456, supplier: "Auto Peças" }],
    });
    const keyOf = (init: RequestInit) => (init.headers as Record<string, string>)["Idempotency-Key"];
    expect(keyOf(retry)).toBe(keyOf(firstTry));
    expect(keyOf(retry)).toMatch(/^convert-q1-/);
    expect(toast).toHaveBeenCalledWith("Venda gerada a partir do orçamento.");
  });

  it.each<[string, () => Error, string]>([
    ["whose answer is lost", () => new NetworkError(new TypeError("fetch failed")), "Não foi possível concluir a ação. Sem conexão com o servidor."],
    ["answered by a server failure", () => new ApiError(502, "Sem resposta."), "Sem resposta."],
  ])("a conversion %s after the sale was made shows the quote converted, with its sale, and offers no second one", async (_name, failure, shown) => {
    await openPage(quoteOf({ status: "approved", total: 50 }));
    queue("GET /quotes/q1/conversion-preview", preview);
    queue("POST /quotes/q1/convert", () => {
      current = quoteOf({ status: "converted", convertedSaleId: "sale-7" });
      throw failure();
    });
    fireEvent.click(screen.getByRole("button", { name: "Converter em venda" }));
    const confirm = within(screen.getByRole("alertdialog")).getByRole("button", { name: "Confirmar e gerar a venda" }) as HTMLButtonElement;
    await waitFor(() => expect(confirm.disabled).toBe(false));
    fireEvent.click(confirm);

    const link = await screen.findByRole("link", { name: "Ver venda gerada →" });
    expect(link.getAttribute("href")).toBe("/reports/sales/view?id=sale-7");
    expect(screen.getByText("Virou venda")).toBeTruthy();
    expect(screen.getByRole("alert").textContent).toBe(shown);
    expect(screen.queryByRole("button", { name: "Converter em venda" })).toBeNull();
    expect(calls("POST /quotes/q1/convert")).toHaveLength(1);
  });

  it("a refused conversion is retried under a new key, so the corrected request is not taken for a replay", async () => {
    await openPage(quoteOf({ status: "approved", total: 50 }));
    queue("GET /quotes/q1/conversion-preview", preview, preview);
    queue("POST /quotes/q1/convert", new ApiError(422, "Informe o custo."), quoteOf({ status: "converted", convertedSaleId: "sale-9" }));
    const confirm = () => within(screen.getByRole("alertdialog")).getByRole("button", { name: "Confirmar e gerar a venda" }) as HTMLButtonElement;
    for (let attempt = 0; attempt < 2; attempt += 1) {
      fireEvent.click(screen.getByRole("button", { name: "Converter em venda" }));
      await waitFor(() => expect(confirm().disabled).toBe(false));
      fireEvent.click(confirm());
      if (attempt === 0) await screen.findByText("Informe o custo.");
    }
    await waitFor(() => expect(push).toHaveBeenCalledWith("/reports/sales/view?id=sale-9"));
    const [refused, retry] = calls("POST /quotes/q1/convert").map(([, init]) => (init!.headers as Record<string, string>)["Idempotency-Key"]);
    expect(retry).toMatch(/^convert-q1-/);
    expect(retry).not.toBe(refused);
  });

  it("a conversion whose preview cannot be loaded closes and says why; opening it again asks again", async () => {
    await openPage(quoteOf({ status: "approved", total: 50 }));
    queue("GET /quotes/q1/conversion-preview", new ApiError(503, "Servidor indisponível."), preview);
    fireEvent.click(screen.getByRole("button", { name: "Converter em venda" }));
    await screen.findByText("Servidor indisponível.");
    expect(screen.queryByRole("alertdialog")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Converter em venda" }));
    const confirm = within(screen.getByRole("alertdialog")).getByRole("button", { name: "Confirmar e gerar a venda" }) as HTMLButtonElement;
    await waitFor(() => expect(confirm.disabled).toBe(false));
  });

  it("a user without view_cost is neither shown the last known cost nor asked one; the purchase goes without cost", async () => {
    seesCost = false;
    await openPage(quoteOf({ status: "approved", total: 50 }));
    queue("GET /quotes/q1/conversion-preview", preview);
    queue("POST /quotes/q1/convert", quoteOf({ status: "converted", convertedSaleId: "sale-5" }));
    fireEvent.click(screen.getByRole("button", { name: "Converter em venda" }));
    const dialog = screen.getByRole("alertdialog");
    const confirm = within(dialog).getByRole("button", { name: "Confirmar e gerar a venda" }) as HTMLButtonElement;
    await waitFor(() => expect(confirm.disabled).toBe(false));
    expect(within(dialog).getByText("2 un")).toBeTruthy();
    expect(within(dialog).queryByLabelText("Custo por unidade de Filtro de óleo")).toBeNull();
    expect(dialog.textContent).not.toContain("3,456");
    fireEvent.click(confirm);
    await waitFor(() => expect(calls("POST /quotes/q1/convert")).toHaveLength(1));
    expect(JSON.parse(String(calls("POST /quotes/q1/convert")[0]![1]!.body)).stockPurchases).toEqual([{ productId: "p1", quantity: 2, unitCost: null, supplier: null }]);
  });

  it("on the desktop the sale never asks for an NFC-e", async () => {
    canEmitNfce = false;
    await openPage(quoteOf({ status: "approved" }));
    queue("GET /quotes/q1/conversion-preview", { ...preview, shortfalls: [], hasServices: true, canEmitNFCe: true });
    queue("POST /quotes/q1/convert", quoteOf({ status: "converted", convertedSaleId: "sale-8" }));
    fireEvent.click(screen.getByRole("button", { name: "Converter em venda" }));
    const confirm = within(screen.getByRole("alertdialog")).getByRole("button", { name: "Confirmar e gerar a venda" }) as HTMLButtonElement;
    await waitFor(() => expect(confirm.disabled).toBe(false));
    fireEvent.click(confirm);
    await waitFor(() => expect(calls("POST /quotes/q1/convert")).toHaveLength(1));
    expect(JSON.parse(String(calls("POST /quotes/q1/convert")[0][1]!.body)).emitNFCe).toBe(false);
  });

  it("opening a service order goes to the new order", async () => {
    serviceOrdersOn = true;
    await openPage(quoteOf({ status: "approved" }));
    queue("POST /service-orders", { id: "os-3" });
    fireEvent.click(screen.getByRole("button", { name: "Abrir ordem de serviço" }));
    fireEvent.click(screen.getByRole("button", { name: "Abrir OS" }));
    await waitFor(() => expect(push).toHaveBeenCalledWith("/service-orders/view?id=os-3"));
    expect(toast).toHaveBeenCalledWith("Ordem de serviço aberta.");
  });
});
