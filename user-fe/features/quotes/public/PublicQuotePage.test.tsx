// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { customerOf, lineOf, quoteOf } from "../page-fixtures.testing";
import type { PublicQuote, PublicQuoteCompany } from "../records";

let search = "t=abc";
const getPublicQuote = vi.fn<(token: string) => Promise<PublicQuote>>();
vi.mock("next/navigation", () => ({ useSearchParams: () => new URLSearchParams(search) }));
vi.mock("../api", async (original) => {
  const actual = await original<typeof import("../api")>();
  return { ...actual, quotesApi: { ...actual.quotesApi, getPublicQuote: (token: string) => getPublicQuote(token) } };
});
const print = vi.fn();
vi.mock("@/shared/printing/provider", () => ({ usePrint: () => print }));

const { PublicQuotePage } = await import("./PublicQuotePage");

const company: PublicQuoteCompany = {
  name: "Oficina Boa Ltda", tradeName: "Oficina Boa", logoUrl: null, phone: "1133334444", whatsapp: "5511912345678",
  email: "contato@oficina.test", cnpj: "11444777000161",
  address: { street: "Rua A", number: "10", complement: "fundos", neighborhood: "Centro", city: "Campinas", state: "SP", zipCode: "13000-000" },
  primaryColor: "#aa0000",
};

const answerOf = (quote = quoteOf(), overrides: Partial<PublicQuote> = {}): PublicQuote => ({
  quote, company, customer: { ...customerOf(), name: "Joana Lima" }, ...overrides,
});

beforeEach(() => {
  search = "t=abc";
  getPublicQuote.mockReset();
  print.mockReset();
  document.documentElement.style.removeProperty("--primary");
});
afterEach(cleanup);

describe("PublicQuotePage", () => {
  it("shows the quote, its totals and the store, and takes the store's colour", async () => {
    const quote = quoteOf({
      status: "sent",
      items: [lineOf({ id: "a", position: 2 }), lineOf({ id: "b", productName: "Troca", kind: "service", details: "motor", quantity: 1, unitPrice: 80, position: 1 })],
      subtotal: 130, discount: 10, total: 120, notes: "Primeira\nSegunda",
    });
    getPublicQuote.mockResolvedValue(answerOf(quote));
    render(<PublicQuotePage />);
    await screen.findByText("Nº 42");
    expect(getPublicQuote).toHaveBeenCalledWith("abc");
    const text = document.body.textContent!.replace(/\u00a0/g, " ");
    for (const piece of ["Válido até 20/03/2026", "Emitido em 10/03/2026", "Joana Lima", "Serviços", "Peças e materiais", "1 × R$ 80,00", "− R$ 10,00", "Rua A, 10 · Centro · Campinas/SP · 13000-000", "CNPJ 11.444.777/0001-61"]) {
      expect(text, piece).toContain(piece);
    }
    expect(text).not.toContain("fundos");
    // The colour is applied by an effect, which React may run after the text is already shown.
    await waitFor(() => expect(document.documentElement.style.getPropertyValue("--primary")).toBe("#aa0000"));
    const link = screen.getByRole("link", { name: /Falar com a loja/ });
    expect(link.getAttribute("href")).toBe("https://wa.me/5511912345678?text=" + encodeURIComponent("Olá! Estou falando sobre o orçamento Nº 42."));
    fireEvent.click(screen.getByRole("button", { name: /Imprimir ou salvar em PDF/ }));
    expect(print).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["converted", "Aprovado"],
    ["approved", "Aprovado"],
    ["rejected", "Recusado"],
    ["expired", "Validade vencida em 20/03/2026"],
    ["draft", "Válido até 20/03/2026"],
  ] as const)("a %s quote shows the pill %s", async (status, pill) => {
    getPublicQuote.mockResolvedValue(answerOf(quoteOf({ status })));
    render(<PublicQuotePage />);
    expect((await screen.findByTestId("quote-pill")).textContent).toBe(pill);
  });

  it("a store without WhatsApp has no chat button", async () => {
    getPublicQuote.mockResolvedValue(answerOf(quoteOf(), { company: { ...company, whatsapp: "" } }));
    render(<PublicQuotePage />);
    await screen.findByText("Nº 42");
    expect(screen.queryByText("Falar com a loja")).toBeNull();
  });

  it.each([
    ["a refused token", () => getPublicQuote.mockRejectedValue(new Error("404"))],
    ["no token at all", () => (search = "")],
  ])("%s shows the not-found view", async (_name, arrange) => {
    arrange();
    render(<PublicQuotePage />);
    await screen.findByText("Orçamento não encontrado");
    expect(screen.getByText(/Este link não é válido ou foi substituído/)).toBeTruthy();
    if (search === "") expect(getPublicQuote).not.toHaveBeenCalled();
  });
});
