// @vitest-environment jsdom
// The margin page asks only for users who may see costs, and shows only the answer for the
// filters on screen.
import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const pending = new Map<string, { resolve: (value: unknown) => void; reject: (error: unknown) => void }>();
const apiJson = vi.fn((path: string) => new Promise((resolve, reject) => pending.set(new URLSearchParams(path.split("?")[1]).get("groupBy")!, { resolve, reject })));
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));
let address = "";
vi.mock("next/navigation", () => ({
  useRouter: () => ({ push: vi.fn(), replace: vi.fn() }),
  usePathname: () => "/reports/margem",
  useSearchParams: () => new URLSearchParams(address),
}));
let mayViewCost = true;
vi.mock("@/shared/store-context", async (original) => ({
  ...(await original<object>()),
  usePermissions: () => ({ loading: false, permissions: [], hasPermission: () => mayViewCost }),
}));

const { MargemTab } = await import("./MargemTab");
const { ApiError } = await import("@/shared/api");

const NO_PERMISSION = "A margem mostra o custo dos produtos, e o seu usuário não tem permissão para ver custo. Peça ao gerente.";

function report(groupBy: string, label: string) {
  const m = { revenue: 10, cost: 6, margin: 4, marginPercent: 40, cardFee: 0, marginAfterFee: 4, marginAfterFeePercent: 40 };
  return { groupBy, rows: [{ key: label, label, quantity: 1, ...m }], totals: m, withoutCost: { revenue: 0, rows: [] }, revenue: 10, financeEnabled: false, feeSource: "none" };
}

afterEach(() => {
  cleanup();
  apiJson.mockClear();
  pending.clear();
  mayViewCost = true;
});

describe("margin page", () => {
  it("shows a user without view_cost only the alert and asks nothing", () => {
    mayViewCost = false;
    render(<MargemTab />);
    expect(screen.getByRole("alert").textContent).toBe(NO_PERMISSION);
    expect(apiJson).not.toHaveBeenCalled();
  });

  it("shows the same alert when the back-end refuses with 403", async () => {
    address = "from=2026-12-01&to=2026-12-16";
    render(<MargemTab />);
    await act(async () => pending.get("product")!.reject(new ApiError(403, "Você não tem permissão para esta ação.")));
    expect(screen.getByRole("alert").textContent).toBe(NO_PERMISSION);
    expect(apiJson.mock.calls[0]![0]).toBe("/reports/margin?from=2026-12-01T00%3A00%3A00&to=2026-12-16T23%3A59%3A59&groupBy=product");
  });

  it("drops the late answer for the grouping left behind", async () => {
    address = "from=2026-12-01&to=2026-12-16&groupBy=product";
    const view = render(<MargemTab />);
    address = "from=2026-12-01&to=2026-12-16&groupBy=category";
    view.rerender(<MargemTab />);
    await act(async () => pending.get("category")!.resolve(report("category", "Bebidas")));
    await act(async () => pending.get("product")!.resolve(report("product", "Café")));
    expect(screen.getByText("Bebidas")).toBeTruthy();
    expect(screen.queryByText("Café")).toBeNull();
    expect(screen.getByText("Margem por categoria")).toBeTruthy();
    expect(screen.getByText("Com o Financeiro ligado, a margem também desconta a taxa da maquininha.")).toBeTruthy();
    expect(screen.queryByText("Taxa de cartão")).toBeNull();
  });
});
