// @vitest-environment jsdom
// The permission manual_adjustment decides the movements page's "Entrada manual" and whether a
// manual entry can be confirmed; a retried entry carries the key of its first try.
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { NetworkError } from "@/shared/api";
import { INVENTORY_TEXTS as T } from "../texts";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const product = { id: "prod-1", name: "Café Torrado 500 g", sku: "CAF-500", type: "product", trackingType: "aggregate", cost: 11.4, active: true, category: "Mercearia" };
const apiJson = vi.fn(async (path: string, _init?: RequestInit): Promise<unknown> => {
  if (path.startsWith("/products")) return { data: [product], total: 1 };
  if (path.startsWith("/inventory/movements")) return { data: [], total: 0 };
  return {};
});
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson: (path: string, init?: RequestInit) => apiJson(path, init) }));
const router = { push: vi.fn(), replace: vi.fn() };
vi.mock("next/navigation", () => ({ useRouter: () => router, usePathname: () => "/inventory", useSearchParams: () => new URLSearchParams() }));
let granted = true;
vi.mock("@/shared/store-context", async (original) => ({
  ...(await original<object>()),
  usePermissions: () => ({ hasPermission: (key: string) => granted || key !== "manual_adjustment", permissions: [], loading: false }),
  useFeatures: () => ({ hasFeature: () => true }),
  useToast: () => vi.fn(),
}));

const { InventoryMovementsPage } = await import("./InventoryMovementsPage");
const { ManualStockEntryPage } = await import("./ManualStockEntryPage");

afterEach(() => {
  cleanup();
  apiJson.mockClear();
  granted = true;
});

async function lineWithCoffee() {
  fireEvent.click(screen.getByRole("button", { name: T.addItem }));
  fireEvent.change(screen.getByLabelText(T.product), { target: { value: "café" } });
  fireEvent.click(await screen.findByRole("option", { name: /Café Torrado/ }, { timeout: 3000 }));
}

describe("manual_adjustment", () => {
  it.each([true, false])("granted %s: the movements page offers the manual entry only then", async (permission) => {
    granted = permission;
    await act(async () => void render(<InventoryMovementsPage />));
    await screen.findByText(T.emptyList);
    expect(screen.queryByRole("link", { name: T.manualEntry }) !== null).toBe(permission);
    expect(screen.getByRole("link", { name: T.xmlEntry })).toBeTruthy();
  });

  it("without it the manual entry page shows, but its lines cannot be confirmed", async () => {
    granted = false;
    render(<ManualStockEntryPage />);
    await lineWithCoffee();
    expect((screen.getByRole("button", { name: T.confirmEntry }) as HTMLButtonElement).disabled).toBe(true);
  });
});

describe("confirming a manual entry online", () => {
  it("a retry after a lost answer sends the same idempotency key, and success goes to the movements", async () => {
    render(<ManualStockEntryPage />);
    await lineWithCoffee();
    const posts = () => apiJson.mock.calls.filter(([path, init]) => path === "/inventory/movements" && init?.method === "POST");
    apiJson.mockImplementationOnce(async () => {
      throw new NetworkError(new Error("timeout"));
    });
    fireEvent.click(screen.getByRole("button", { name: T.confirmEntry }));
    await screen.findByRole("alert");
    fireEvent.click(screen.getByRole("button", { name: T.confirmEntry }));
    await waitFor(() => expect(router.push).toHaveBeenCalledWith("/inventory"));
    const keys = posts().map(([, init]) => new Headers(init!.headers).get("Idempotency-Key"));
    expect(keys).toHaveLength(2);
    expect(keys[0]).toBeTruthy();
    expect(keys[1]).toBe(keys[0]);
    expect(JSON.parse(posts()[0]![1]!.body as string).items).toEqual([{ productId: "prod-1", quantity: 1, cost: 11.4 }]);
  });
});
