// @vitest-environment jsdom
// What each role sees on the dashboard, which requests it makes, and today in São Paulo's calendar.
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LOCAL_KEYS } from "@/shared/config";
import { WAIT } from "@/shared/wait-limit.testing";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const answers: Record<string, unknown> = {};
const failing = new Set<string>();
// Routes whose answer never comes.
const unanswered = new Set<string>();
const apiJson = vi.fn(async (path: string) => {
  const route = path.split("?")[0]!;
  if (failing.has(route)) throw new Error("falhou");
  if (unanswered.has(route)) return new Promise(() => {});
  return structuredClone(answers[route]);
});
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));
let role: "manager" | "cashier" = "manager";
vi.mock("@/shared/session", async (original) => ({
  ...(await original<object>()),
  useAuth: () => ({ isAdminOrManager: role === "manager", offlineSession: false, user: { role } }),
}));
vi.mock("@/shared/store-context", async (original) => ({
  ...(await original<object>()),
  usePermissions: () => ({ loading: false, permissions: [], hasPermission: () => role === "manager" }),
  useFeatures: () => ({ loading: false, features: [], hasFeature: () => true }),
}));

const { DashboardPage } = await import("./DashboardPage");
const { askFinanceSetup } = await import("@/features/finance");

const paths = () => apiJson.mock.calls.map(([path]) => path);

beforeEach(() => {
  // 22:30 of 16 December in São Paulo, already the 17th in UTC.
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date("2026-12-17T01:30:00Z"));
  Object.assign(answers, {
    "/reports/sales/kpis": { totalSales: 12, totalRevenue: 240, averageTicket: 20, itemsSold: 30, previous: { totalSales: 10, averageTicket: 20, itemsSold: 0, partial: true } },
    "/reports/sales/hourly": [],
    "/products/low-stock": [],
    "/sales/recent": [],
    "/reports/margin": { totals: { margin: 110, marginPercent: 33.333333 }, previous: { totals: { margin: 100 }, partial: false } },
    "/finance/setup": { configured: true, financeStartedAt: "2026-12-01", backfill: { salesCount: 0, salesTotal: 0 } },
    "/finance/summary": { balance: -5, dueThisWeekCount: 2 },
    "/devices": [{ id: "d1", name: "Caixa 1", attention: "silent", lastSeenAt: null }],
  });
});

afterEach(() => {
  cleanup();
  apiJson.mockClear();
  failing.clear();
  unanswered.clear();
  localStorage.clear();
  vi.useRealTimers();
});

describe("dashboard", () => {
  it("shows a manager today's figures against yesterday up to now, the month's margin, the balance and the registers", async () => {
    role = "manager";
    render(<DashboardPage />);
    expect(await screen.findByText("Nenhuma venda registrada hoje")).toBeTruthy();
    expect(screen.getByText("Todos os estoques OK")).toBeTruthy();
    expect(screen.getByText("+20% vs ontem até agora")).toBeTruthy();
    expect(screen.getByText("0% vs ontem até agora")).toBeTruthy();
    expect(await screen.findByText("+10% vs mês passado")).toBeTruthy();
    expect(screen.getByText("33,3%")).toBeTruthy();
    expect(await screen.findByText(/2 contas vencem esta semana/)).toBeTruthy();
    expect(await screen.findByText("1 computador do caixa precisa de atenção")).toBeTruthy();
    expect(paths()).toEqual(
      expect.arrayContaining([
        "/reports/sales/kpis?from=2026-12-16T00%3A00%3A00&to=2026-12-16T23%3A59%3A59&compare=true",
        "/reports/margin?from=2026-12-01T00%3A00%3A00&to=2026-12-31T23%3A59%3A59&compare=true",
      ]),
    );
  });

  it("asks no summary of a store whose finance is not started yet, and shows no balance", async () => {
    role = "manager";
    answers["/finance/setup"] = { configured: false, financeStartedAt: null, backfill: { salesCount: 0, salesTotal: 0 } };
    render(<DashboardPage />);
    expect(await screen.findByText("1 computador do caixa precisa de atenção")).toBeTruthy();
    await vi.waitFor(() => expect(paths()).toContain("/finance/setup"), WAIT);
    expect(paths().some((path) => path.startsWith("/finance/summary"))).toBe(false);
    expect(screen.queryByText(/Saldo hoje/)).toBeNull();
  });

  // Each case in a store of its own: what a tab has seen is kept per store.
  it.each([
    ["a tab that has not seen the finance started asks the balance only once the set-up says so", "store-new", false, 0],
    ["a tab that has seen it started asks the balance beside the set-up", "store-seen", true, 1],
  ])("%s", async (_case, storeId, seenBefore, summaryCalls) => {
    role = "manager";
    localStorage.setItem(LOCAL_KEYS.user, JSON.stringify({ storeId }));
    if (seenBefore) await askFinanceSetup();
    apiJson.mockClear();
    unanswered.add("/finance/setup");
    render(<DashboardPage />);
    expect(await screen.findByText("1 computador do caixa precisa de atenção")).toBeTruthy();
    expect(paths()).toContain("/finance/setup");
    expect(paths().filter((path) => path.startsWith("/finance/summary"))).toHaveLength(summaryCalls);
    expect(screen.queryByText(/Saldo hoje/)).toBeNull();
  });

  it("shows a cashier three cards without costs, and never asks for the margin, the balance or the registers", async () => {
    role = "cashier";
    render(<DashboardPage />);
    expect(await screen.findByText("Nenhuma venda registrada hoje")).toBeTruthy();
    expect(screen.queryByText("Margem do mês")).toBeNull();
    expect(screen.getAllByText(/^(Vendas hoje|Ticket médio|Itens vendidos)$/)).toHaveLength(3);
    expect(paths().map((path) => path.split("?")[0]).sort()).toEqual(["/products/low-stock", "/reports/sales/hourly", "/reports/sales/kpis", "/sales/recent"]);
  });

  it("asks all its first requests in the mount's own turn, before any timer runs", async () => {
    role = "manager";
    vi.useFakeTimers({ toFake: ["Date", "setTimeout"] });
    vi.setSystemTime(new Date("2026-12-17T01:30:00Z"));
    render(<DashboardPage />);
    await Promise.resolve();
    expect(paths().map((path) => path.split("?")[0])).toEqual(expect.arrayContaining(["/reports/sales/kpis", "/reports/sales/hourly", "/products/low-stock", "/sales/recent", "/reports/margin"]));
    vi.useRealTimers();
    expect(await screen.findByText("Nenhuma venda registrada hoje")).toBeTruthy();
  });

  it("reports a failed first request once at the top and shows what did arrive", async () => {
    role = "cashier";
    failing.add("/reports/sales/kpis");
    answers["/products/low-stock"] = [{ id: "p1", name: "Café", stock: 1, minStock: 5 }];
    render(<DashboardPage />);
    expect(await screen.findByRole("alert")).toHaveProperty(
      "textContent",
      "Não foi possível carregar os dados. Recarregue a página; se continuar, avise o responsável pelo sistema.",
    );
    expect(screen.getByText("1 / 5")).toBeTruthy();
    expect(screen.getAllByText("—")).toHaveLength(3);
  });

  // A list whose request failed is not empty: its card says it could not load, never the all-clear.
  it.each([
    ["/products/low-stock", "Todos os estoques OK"],
    ["/reports/sales/hourly", "Nenhuma venda registrada hoje"],
    ["/sales/recent", "Nenhum registro encontrado."],
  ])("a failed %s shows the kit's load error in its card, not %j", async (route, allClear) => {
    failing.add(route);
    render(<DashboardPage />);
    await vi.waitFor(() => expect(screen.getAllByRole("alert").length).toBeGreaterThan(1), WAIT);
    expect(screen.queryByText(allClear)).toBeNull();
  });
});
