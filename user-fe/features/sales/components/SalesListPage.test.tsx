// @vitest-environment jsdom
// The list's query follows the chip label and dates kept in the address; the fiscal chips and the
// NFC-e column follow the store's feature.
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const sale = {
  id: "sale-7",
  date: "2025-06-02T13:10:00.000Z",
  customerId: null,
  total: 37.8,
  paymentMethod: "pix",
  operator: "",
  status: "autorizada",
  nfceNumber: 12,
};
const apiJson = vi.fn(async (_path: string) => ({ data: [sale], total: 41 }));
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));
let address = "";
vi.mock("next/navigation", () => ({
  useRouter: () => ({ push: vi.fn(), replace: vi.fn() }),
  usePathname: () => "/sales",
  useSearchParams: () => new URLSearchParams(address),
}));
let storeIssuesNfce = true;
vi.mock("@/shared/store-context", async (original) => ({ ...(await original<object>()), useNfceFeature: () => storeIssuesNfce }));

const { SalesListPage } = await import("./SalesListPage");

afterEach(() => {
  cleanup();
  apiJson.mockClear();
});

describe("sales list", () => {
  it.each([
    ["a fiscal chip's label without the feature", "statusLabel=Conting%C3%AAncia", false, "/sales?status=contingencia&page=1&perPage=20", null],
    ["a label that matches no chip", "statusLabel=Aberta", true, "/sales?page=1&perPage=20", null],
    ["only a start date, on page 3", "from=2025-06-01&page=3", true, "/sales?from=2025-06-01&page=3&perPage=20", "Tudo"],
    ["the cancelled chip", "statusLabel=Cancelada", false, "/sales?status=cancelada&page=1&perPage=20", "Cancelada"],
  ])("%s", async (_name, query, nfce, path, activeChip) => {
    address = query;
    storeIssuesNfce = nfce;
    render(<SalesListPage />);
    expect(await screen.findByText("Ver detalhe")).toBeTruthy();
    expect(apiJson.mock.calls.map(([called]) => called)).toEqual([path]);
    const pressed = screen.queryAllByRole("button", { pressed: true }).map((chip) => chip.textContent);
    expect(pressed).toEqual(activeChip === null ? [] : [activeChip]);
  });

  it.each([
    [true, ["Data/Hora", "Cliente", "Total", "Pagamento", "Operador", "NFC-e", "Ações"], ["Tudo", "Autorizada", "Pendente", "Contingência", "Rejeitada", "Cancelada"]],
    [false, ["Data/Hora", "Cliente", "Total", "Pagamento", "Operador", "Status", "Ações"], ["Tudo", "Autorizada", "Cancelada"]],
  ])("with the NFC-e feature %s: columns and chips", async (nfce, headers, chips) => {
    address = "";
    storeIssuesNfce = nfce;
    render(<SalesListPage />);
    expect(await screen.findByText("41 vendas encontradas")).toBeTruthy();
    expect(screen.getAllByRole("columnheader").map((cell) => cell.textContent)).toEqual(headers);
    expect(screen.getAllByRole("button", { pressed: false }).concat(screen.queryAllByRole("button", { pressed: true })).map((b) => b.textContent).sort()).toEqual([...chips].sort());
    expect(screen.getByRole("link", { name: "Ver detalhe" }).getAttribute("href")).toContain("/reports/sales/view");
  });

  it("names the empty list and the failed load", async () => {
    address = "";
    apiJson.mockResolvedValueOnce({ data: [], total: 0 });
    const { unmount } = render(<SalesListPage />);
    expect(await screen.findByText("Nenhuma venda encontrada para os filtros atuais.")).toBeTruthy();
    unmount();
    apiJson.mockRejectedValueOnce(new Error("500"));
    render(<SalesListPage />);
    expect(await screen.findByText("Não foi possível carregar as vendas.")).toBeTruthy();
  });
});
