// @vitest-environment jsdom
// The list's query follows the chip label kept in the address; only quotes that left the draft
// link to the customer's page.
import { cleanup, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { quoteOf } from "../page-fixtures.testing";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const rows = [
  quoteOf({ id: "q1", number: 12, status: "sent", customer: null }),
  quoteOf({ id: "q2", number: 11, status: "draft" }),
];
let answer: unknown = { data: rows, total: 41 };
const apiJson = vi.fn(async (_path: string) => {
  if (answer instanceof Error) throw answer;
  return answer;
});
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));
let address = "";
vi.mock("next/navigation", () => ({
  useRouter: () => ({ push: vi.fn(), replace: vi.fn() }),
  usePathname: () => "/quotes",
  useSearchParams: () => new URLSearchParams(address),
}));

const { QuoteListPage } = await import("./QuoteListPage");

afterEach(() => {
  cleanup();
  apiJson.mockClear();
  answer = { data: rows, total: 41 };
});

describe("quote list", () => {
  it.each([
    ["no chip in the address", "", "/quotes?page=1&perPage=20", "Tudo"],
    ["the chip Aprovado (the service orders' link)", "statusLabel=Aprovado", "/quotes?status=approved&page=1&perPage=20", "Aprovado"],
    ["a label that matches no chip, page 2", "statusLabel=Aberta&page=2", "/quotes?page=2&perPage=20", null],
  ])("%s", async (_name, query, path, activeChip) => {
    address = query;
    render(<QuoteListPage />);
    expect(await screen.findByText("41 orçamentos encontrados")).toBeTruthy();
    expect(apiJson.mock.calls.map(([called]) => called)).toEqual([path]);
    const pressed = screen.queryAllByRole("button", { pressed: true }).map((chip) => chip.textContent);
    expect(pressed).toEqual(activeChip === null ? [] : [activeChip]);
  });

  it("shows each quote's row with the local creation date and the public link only after the draft", async () => {
    address = "";
    render(<QuoteListPage />);
    const sent = (await screen.findByText("12")).closest("tr")!;
    const chips = screen.getAllByRole("button", { pressed: false });
    expect(chips.map((chip) => chip.textContent).slice(0, 6)).toEqual(["Rascunho", "Enviado", "Aprovado", "Rejeitado", "Expirado", "Convertido"]);
    // Created at 01:30 UTC on the 11th: the 10th in the shop's time zone.
    expect(within(sent).getByText("10/03/2026")).toBeTruthy();
    expect(within(sent).getByText("Sem cliente")).toBeTruthy();
    const link = within(sent).getByRole("link", { name: "Abrir a página do orçamento nº 12" });
    expect(link.getAttribute("title")).toBe("Abrir a página do cliente");
    expect(link.getAttribute("href")).toMatch(/\/orcamento\/\?t=tok%2Fen%201$/);
    const draft = screen.getByText("11").closest("tr")!;
    expect(within(draft).queryByRole("link", { name: /Abrir a página/ })).toBeNull();
    expect(within(draft).getByRole("link", { name: "Ver detalhe" }).getAttribute("href")).toBe("/quotes/view?id=q2");
  });

  it.each([
    ["an empty answer", { data: [], total: 0 }, "Nenhum orçamento encontrado para os filtros atuais."],
    ["a failed load", new Error("500"), "Não foi possível carregar os orçamentos."],
  ])("%s", async (_name, reply, text) => {
    answer = reply;
    address = "";
    render(<QuoteListPage />);
    expect(await screen.findByText(text)).toBeTruthy();
  });
});
