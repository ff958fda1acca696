// @vitest-environment jsdom
// The sales report: the daily chart settles on an answer without days, the history sends only the
// filters that are set and links each sale to its page, and shares read through formatPercent.
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const sale = { id: "sale-7", date: "2025-06-02T13:10:00.000Z", customerId: null, total: 37.8, paymentMethod: "pix", operator: "Ana", status: "autorizada", nfceNumber: 12 };
let daily: unknown[] = [];
const apiJson = vi.fn(async (path: string) => {
  const route = path.split("?")[0];
  if (route === "/sales") return { data: [sale], total: 1 };
  if (route === "/reports/sales/daily") return daily;
  if (route === "/reports/sales/payment-breakdown") return [{ method: "pix", count: 3, percentage: 33.333333, amount: 10 }];
  if (route === "/reports/sales/kpis") return { totalSales: 3, totalRevenue: 30, averageTicket: 10, itemsSold: 0.30000000000000004 };
  return [];
});
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));
let address = "";
vi.mock("next/navigation", () => ({
  useRouter: () => ({ push: vi.fn(), replace: vi.fn() }),
  usePathname: () => "/reports/sales",
  useSearchParams: () => new URLSearchParams(address),
}));

const { VendasTab } = await import("./VendasTab");

afterEach(() => {
  cleanup();
  apiJson.mockClear();
});

describe("sales report", () => {
  it("shows that there were no days once the answer is empty, instead of loading for ever", async () => {
    daily = [];
    render(<VendasTab />);
    expect(await screen.findByText("Nenhuma venda nos últimos 30 dias")).toBeTruthy();
    expect(screen.queryByRole("status", { name: "Carregando gráfico" })).toBeNull();
  });

  it("labels each day dd/mm from the date's text", async () => {
    daily = [{ date: "2026-12-01", revenue: 10 }, { date: "2026-12-16", revenue: 0 }];
    render(<VendasTab />);
    expect(await screen.findByText("16/12")).toBeTruthy();
    expect(screen.getByText("01/12")).toBeTruthy();
  });

  it.each([
    ["", "/sales?page=1&perPage=10"],
    ["status=cancelada&from=2026-12-01", "/sales?status=cancelada&from=2026-12-01&page=1&perPage=10"],
    ["to=2026-12-16&page=3", "/sales?to=2026-12-16&page=3&perPage=10"],
  ])("with %j in the address asks %s", async (query, path) => {
    address = query;
    render(<VendasTab />);
    const link = await screen.findByRole("link", { name: "Abrir venda" });
    expect(link.getAttribute("href")).toBe("/reports/sales/view?id=sale-7");
    expect(apiJson.mock.calls.map(([called]) => called).filter((called) => called.startsWith("/sales"))).toEqual([path]);
    address = "";
  });

  it("asks the history's rows first, in the mount's own turn, before the figures", () => {
    render(<VendasTab />);
    expect(apiJson.mock.calls.map(([called]) => called.split("?")[0])).toEqual(["/sales", "/reports/sales/kpis", "/reports/sales/daily", "/reports/sales/payment-breakdown", "/reports/sales/top-products"]);
  });

  it("writes shares and quantities in pt-BR, never the raw number", async () => {
    render(<VendasTab />);
    expect(await screen.findByText("33,3%")).toBeTruthy();
    expect(screen.getByText("0,3")).toBeTruthy();
    expect(await screen.findByText("1 venda")).toBeTruthy();
  });
});
