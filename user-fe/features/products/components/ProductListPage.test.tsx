// @vitest-environment jsdom
// The list's query follows the address; the cost column and the import link follow who is signed in.
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { UserRole } from "@/shared/api";
import { permissionGranted } from "@/shared/store-context/rules";
import type { PermissionKey } from "@/shared/store-context";
import { PRODUCT_LIST_TEXTS as T } from "../list-texts";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;
// The list waits out its search debounce; a busy machine may take longer than the default second.
const LOADED = { timeout: 10_000 };

const coffee = {
  id: "prod-1", name: "Café Torrado 500 g", sku: "CAF-500", barcode: "", description: "", type: "product", trackingType: "aggregate",
  price: 18.9, cost: 11.4, stock: 3, minStock: 10, active: true, category: "Mercearia", unit: "UN", ncm: "", images: [], customProperties: [],
};
const { apiJson } = vi.hoisted(() => ({ apiJson: vi.fn() }));
const seededAnswers = async (path: string) => (path.startsWith("/categories/names") ? ["Bebidas", "Mercearia", "Bebidas"] : { data: [coffee], total: 1 });
apiJson.mockImplementation(seededAnswers);
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));
let address = "";
vi.mock("next/navigation", () => ({
  useRouter: () => ({ push: vi.fn(), replace: vi.fn() }),
  usePathname: () => "/products",
  useSearchParams: () => new URLSearchParams(address),
}));
let role: UserRole = "admin";
vi.mock("@/shared/session", () => ({ useAuth: () => ({ isAdminOrManager: role !== "cashier", user: { role } }) }));
vi.mock("@/shared/store-context", async (original) => ({
  ...(await original<object>()),
  usePermissions: () => ({ permissions: [], loading: false, hasPermission: (key: PermissionKey) => permissionGranted(role, [], key) }),
}));

const { ProductListPage } = await import("./ProductListPage");

afterEach(() => {
  cleanup();
  apiJson.mockClear();
  apiJson.mockImplementation(seededAnswers);
});

const productCalls = () => apiJson.mock.calls.map(([path]) => path).filter((path) => path.startsWith("/products"));

describe("product list page", () => {
  it.each<[UserRole, string[], boolean]>([
    ["admin", ["Imagem", "Produto", "Tipo", "SKU", "Categoria", "Custo", "Preço", "Estoque", "Status", "Ações"], true],
    ["manager", ["Imagem", "Produto", "Tipo", "SKU", "Categoria", "Custo", "Preço", "Estoque", "Status", "Ações"], true],
    ["cashier", ["Imagem", "Produto", "Tipo", "SKU", "Categoria", "Preço", "Estoque", "Status", "Ações"], false],
  ])("%s: columns and the import link", async (signedIn, headers, importLink) => {
    role = signedIn;
    address = "";
    render(<ProductListPage />);
    expect(await screen.findByRole("link", { name: coffee.name }, LOADED)).toBeTruthy();
    expect(screen.getAllByRole("columnheader").map((cell) => cell.textContent)).toEqual(headers);
    expect(screen.queryByText("R$ 11,40") !== null).toBe(signedIn !== "cashier");
    expect(screen.queryByRole("link", { name: T.importSheet })?.getAttribute("href") ?? null).toBe(importLink ? "/importar?tipo=products" : null);
  });

  it("asks for the address's filters, shows the low-stock pill, the inactive note and the Fiscal pill", async () => {
    role = "admin";
    address = "type=service&status=inactive&category=Mercearia&lowStock=true&search=caf&page=2";
    render(<ProductListPage />);
    expect(await screen.findByText("1 serviços · inativos, Mercearia, estoque baixo", undefined, LOADED)).toBeTruthy();
    expect(productCalls()).toEqual(["/products?search=caf&category=Mercearia&type=service&lowStock=true&active=false&page=2&perPage=10"]);
    expect(screen.getByText(T.inactiveNote)).toBeTruthy();
    expect(screen.getByRole("button", { name: T.removeLowStock })).toBeTruthy();
    expect(screen.getByText(T.fiscalPill).getAttribute("title")).toBe(T.fiscalTip);
    const chips = screen.getAllByRole("button", { pressed: true }).map((chip) => chip.textContent);
    expect(chips).toEqual([T.inactive, "Mercearia"]);
    expect(screen.getAllByRole("button").filter((button) => button.textContent === "Bebidas")).toHaveLength(1);
  });

  it("names the empty list and the failed load", async () => {
    role = "admin";
    address = "";
    apiJson.mockImplementation(async (path: string) => (path.startsWith("/categories") ? [] : { data: [], total: 0 }));
    const { unmount } = render(<ProductListPage />);
    // Nothing is counted yet: the header does not claim an empty catalogue while it loads.
    expect(screen.queryByText(/0 itens/)).toBeNull();
    expect(await screen.findByText(T.empty, undefined, LOADED)).toBeTruthy();
    expect(screen.getByText(/^0 itens/)).toBeTruthy();
    unmount();
    apiJson.mockImplementation(async () => {
      throw new Error("500");
    });
    render(<ProductListPage />);
    expect(await screen.findByText(T.loadFailed, undefined, LOADED)).toBeTruthy();
    expect(screen.queryByText(/0 itens/)).toBeNull();
    expect(screen.getAllByRole("button", { pressed: true }).map((chip) => chip.textContent)).toEqual([T.active, T.chipAll]);
  });
});
