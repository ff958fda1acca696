// @vitest-environment jsdom
// The stock report: its cards are figures at cost, so a user who may not see costs is told why
// instead of watching "—" for ever, and keeps the low-stock list.
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let refuseCosts = false;
let lowStock: () => Promise<unknown> = async () => [{ id: "prod-2", name: "Açúcar Cristal 1 kg", category: "Mercearia", stock: 3, minStock: 12 }];
const apiJson = vi.fn(async (path: string) => {
  const { ApiError } = await import("@/shared/api");
  if (path === "/products/low-stock") return lowStock();
  if (refuseCosts) throw new ApiError(403, "Você não tem permissão para esta ação.");
  if (path === "/reports/inventory/kpis") return { totalItems: 4, totalValue: 1234.5, lowStockCount: 1, categoriesCount: 2 };
  return [{ category: "Mercearia", itemCount: 2, percentage: 100, value: 1234.5 }];
});
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));
let mayViewCost = true;
vi.mock("@/shared/store-context", async (original) => ({
  ...(await original<object>()),
  usePermissions: () => ({ loading: false, permissions: [], hasPermission: () => mayViewCost }),
}));

const { EstoqueTab } = await import("./EstoqueTab");
const { STOCK_REPORT_TEXTS } = await import("../texts");

afterEach(() => {
  cleanup();
  apiJson.mockClear();
  mayViewCost = true;
  refuseCosts = false;
  lowStock = async () => [{ id: "prod-2", name: "Açúcar Cristal 1 kg", category: "Mercearia", stock: 3, minStock: 12 }];
});

describe("stock report", () => {
  it("shows the figures at cost to a user who may see costs", async () => {
    render(<EstoqueTab />);
    expect(await screen.findByText("4")).toBeTruthy();
    await waitFor(() => expect(screen.getAllByText("R$ 1.234,50")).toHaveLength(2));
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it.each([
    ["without view_cost, asking for no figure at cost", false, false],
    ["when the back-end refuses the figures with 403", true, true],
  ])("says why the figures are missing %s, and keeps the low-stock list", async (_case, permitted, refused) => {
    mayViewCost = permitted;
    refuseCosts = refused;
    render(<EstoqueTab />);
    expect((await screen.findByRole("alert")).textContent).toBe(STOCK_REPORT_TEXTS.noCostPermission);
    expect(await screen.findByText("Açúcar Cristal 1 kg")).toBeTruthy();
    expect(screen.queryByText("—")).toBeNull();
    expect(screen.queryByText(STOCK_REPORT_TEXTS.byCategoryTitle)).toBeNull();
    const asked = apiJson.mock.calls.map(([path]) => path);
    expect(asked.filter((path) => path.startsWith("/reports/"))).toEqual(refused ? ["/reports/inventory/kpis", "/reports/inventory/by-category"] : []);
  });

  // Beside the card "Estoque baixo 1 — Atenção", the list never says all is well before it knows.
  it.each<[string, () => Promise<unknown>, string]>([
    ["while the list loads", () => new Promise(() => {}), "Carregando..."],
    ["when the list fails", async () => Promise.reject(new Error("falhou")), "Não foi possível carregar os dados. Recarregue a página."],
  ])("says no all-clear %s", async (_case, read, shown) => {
    lowStock = read;
    render(<EstoqueTab />);
    await screen.findByText("4");
    expect(await screen.findByText(shown)).toBeTruthy();
    expect(screen.queryByText(STOCK_REPORT_TEXTS.lowStockEmpty)).toBeNull();
  });
});
