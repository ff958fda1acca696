// @vitest-environment jsdom
// finance_view opens the history; finance_register alone registers but sees no history, and a
// user without finance_register cannot send the form.
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { PURCHASE_TEXTS as T } from "../texts";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const purchase = { id: "pur-1", supplierName: null, documentNumber: "4512", issueDate: "2026-12-01", items: [{ productId: "p1", quantity: 1, unitCost: 1 }], total: 1 };
const apiJson = vi.fn(async (_path: string) => ({ data: [purchase], total: 1 }));
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));
vi.mock("next/navigation", () => ({
  useRouter: () => ({ push: vi.fn(), replace: vi.fn() }),
  usePathname: () => "/inventory/purchases",
  useSearchParams: () => new URLSearchParams(""),
}));
let granted: string[] = [];
vi.mock("@/shared/store-context", async (original) => ({
  ...(await original<object>()),
  usePermissions: () => ({ permissions: [], loading: false, hasPermission: (key: string) => granted.includes(key) }),
  useToast: () => vi.fn(),
}));

const { PurchasesPage } = await import("./PurchasesPage");
const { NewPurchasePage } = await import("./NewPurchasePage");

afterEach(() => {
  cleanup();
  apiJson.mockClear();
});

describe("purchase pages and their permissions", () => {
  it("lists the history with finance_view, a supplier without a name as a dash", async () => {
    granted = ["finance_view"];
    render(<PurchasesPage />);
    expect((await screen.findAllByText(T.nfPrefix + "4512")).length).toBeGreaterThan(0);
    expect(screen.getAllByText(T.none).length).toBeGreaterThan(0);
    expect(apiJson.mock.calls.map(([path]) => path)).toEqual(["/finance/purchases?page=1&perPage=20"]);
  });

  it("shows only the notice without finance_view, and asks for nothing", async () => {
    granted = ["finance_register"];
    render(<PurchasesPage />);
    expect(screen.getByText(T.historyRestricted)).toBeTruthy();
    expect(screen.getByRole("link", { name: T.newPurchase })).toBeTruthy();
    expect(apiJson).not.toHaveBeenCalled();
  });

  it.each([
    [["finance_register"], false],
    [[], true],
  ])("with %j the register button is disabled: %s", async (permissions, disabled) => {
    granted = permissions;
    render(<NewPurchasePage />);
    const button = screen.getByRole("button", { name: T.register }) as HTMLButtonElement;
    expect(button.disabled).toBe(disabled);
    expect(screen.queryByText(T.noPermission) !== null).toBe(disabled);
  });
});
