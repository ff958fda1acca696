// @vitest-environment jsdom
// The categories and properties pages change their current page in place, keep their dialogs open
// with the server's refusal, and show a cashier the categories without any action.
import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "@/shared/api";
import { ATTRIBUTE_TEXTS as A, CATEGORY_TEXTS as C } from "../catalogue-admin-texts";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;
// The list waits out its search debounce; a busy machine may take longer than the default second.
const LOADED = { timeout: 10_000 };

const { apiJson } = vi.hoisted(() => ({ apiJson: vi.fn() }));
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));
let isAdminOrManager = true;
vi.mock("@/shared/session", () => ({ useAuth: () => ({ isAdminOrManager, user: null }) }));

const { CategoriesPage } = await import("./CategoriesPage");
const { ProductAttributesPage } = await import("./ProductAttributesPage");

const category = (n: number) => ({ id: `cat-${n}`, name: `Categoria ${n}`, description: "", createdAt: "2025-01-10T12:00:00.000Z" });
const drinks = { id: "attr-2", name: "Gelado", type: "boolean", scope: "category", categoryName: "Bebidas", required: true, capturePoint: "PRODUCT_DEFINITION" };

type Answer = (path: string, init?: RequestInit) => unknown;
function answer(route: Answer) {
  apiJson.mockImplementation(async (path: string, init?: RequestInit) => route(path, init));
}
const writes = () => apiJson.mock.calls.filter(([, init]) => init?.method && init.method !== "GET").map(([path, init]) => [init.method, path, init.body && JSON.parse(init.body)]);
const dialog = () => within(screen.getByRole("dialog"));

beforeEach(() => {
  isAdminOrManager = true;
});
afterEach(() => {
  cleanup();
  apiJson.mockReset();
});

describe("categories page", () => {
  it("a cashier sees the list without actions and without Nova categoria", async () => {
    isAdminOrManager = false;
    answer(() => ({ data: [category(1)], total: 1 }));
    render(<CategoriesPage />);
    expect(await screen.findByText("Categoria 1", undefined, LOADED)).toBeTruthy();
    expect(screen.queryByRole("button", { name: C.newCategory })).toBeNull();
    expect(screen.queryByRole("button", { name: `${C.edit} Categoria 1` })).toBeNull();
    expect(screen.getAllByRole("columnheader").map((cell) => cell.textContent)).toEqual([C.columnName, C.columnDescription, C.columnCreatedAt]);
  });

  it("a category created on page 2 shows first on page 2, the total grows, and the list is not loaded again", async () => {
    answer((path, init) => {
      if (init?.method === "POST") return { ...category(99), name: "Eletrônicos" };
      return path.includes("page=2") ? { data: [category(11), category(12)], total: 12 } : { data: Array.from({ length: 10 }, (_, i) => category(i + 1)), total: 12 };
    });
    render(<CategoriesPage />);
    await screen.findByText("Categoria 1", undefined, LOADED);
    fireEvent.click(screen.getByRole("button", { name: "Página 2" }));
    await screen.findByText("Categoria 11", undefined, LOADED);
    fireEvent.click(screen.getByRole("button", { name: C.newCategory }));
    fireEvent.click(dialog().getByRole("button", { name: C.create }));
    expect(await dialog().findByText(C.nameRequired, undefined, LOADED)).toBeTruthy();
    fireEvent.change(dialog().getByLabelText(C.name), { target: { value: "Eletrônicos" } });
    fireEvent.click(dialog().getByRole("button", { name: C.create }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull(), LOADED);
    const names = screen.getAllByRole("row").slice(1).map((row) => within(row).getAllByRole("cell")[0]!.textContent);
    expect(names).toEqual(["Eletrônicos", "Categoria 11", "Categoria 12"]);
    expect(screen.getByText(`13${C.registeredSuffix}`)).toBeTruthy();
    expect(writes()).toEqual([["POST", "/categories", { name: "Eletrônicos", description: "" }]]);
    expect(apiJson.mock.calls.filter(([path]) => path.startsWith("/categories?"))).toHaveLength(2);
  });

  it("a refused delete keeps the confirmation open with the server's message; a refused save falls back to its text", async () => {
    answer((_path, init) => {
      if (init?.method === "DELETE") throw new ApiError(403, "Seu perfil não tem acesso a esta função.");
      if (init?.method === "PATCH") throw new Error("boom");
      return { data: [category(1)], total: 1 };
    });
    render(<CategoriesPage />);
    fireEvent.click(await screen.findByRole("button", { name: `${C.delete} Categoria 1` }, LOADED));
    const confirm = within(screen.getByRole("alertdialog"));
    fireEvent.click(confirm.getByRole("button", { name: C.deleteConfirm }));
    expect(await confirm.findByText("Seu perfil não tem acesso a esta função.", undefined, LOADED)).toBeTruthy();
    fireEvent.click(confirm.getByRole("button", { name: "Cancelar" }));
    fireEvent.click(screen.getByRole("button", { name: `${C.edit} Categoria 1` }));
    expect(screen.queryByText("Seu perfil não tem acesso a esta função.")).toBeNull();
    fireEvent.click(dialog().getByRole("button", { name: C.save }));
    expect(await dialog().findByText(C.saveFailed, undefined, LOADED)).toBeTruthy();
    expect(screen.getByText("Categoria 1")).toBeTruthy();
  });
});

describe("custom properties page", () => {
  it("asks for a category under Por categoria, and a property moved to Global is saved without one", async () => {
    answer((path, init) => {
      if (path === "/categories/names") return ["Bebidas", "Mercearia"];
      if (init?.method === "PATCH") return { ...drinks, scope: "global", categoryName: null };
      if (init?.method === "POST") throw new ApiError(409, "unused");
      return { data: [drinks], total: 1 };
    });
    render(<ProductAttributesPage />);
    expect(await screen.findByText(`${A.scopeCategoryPrefix} Bebidas`, undefined, LOADED)).toBeTruthy();

    fireEvent.click(screen.getByRole("button", { name: A.newAttribute }));
    fireEvent.change(dialog().getByLabelText(A.name), { target: { value: "Voltagem" } });
    fireEvent.change(dialog().getByLabelText(A.scope), { target: { value: "category" } });
    fireEvent.click(dialog().getByRole("button", { name: A.create }));
    expect(await dialog().findByText(A.categoryRequired, { selector: "p" }, LOADED)).toBeTruthy();
    fireEvent.click(dialog().getByRole("button", { name: A.cancel }));

    fireEvent.click(screen.getByRole("button", { name: `${A.edit} Gelado` }));
    expect((dialog().getByLabelText(A.category) as HTMLSelectElement).value).toBe("Bebidas");
    fireEvent.change(dialog().getByLabelText(A.scope), { target: { value: "global" } });
    fireEvent.click(dialog().getByRole("button", { name: A.save }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull(), LOADED);
    expect(writes()).toEqual([["PATCH", "/product-attributes/attr-2", { name: "Gelado", type: "boolean", scope: "global", required: true, capturePoint: "PRODUCT_DEFINITION" }]]);
    expect(screen.getByText(A.scopeGlobal, { selector: "span" })).toBeTruthy();
  });

  it("the scope chips ask the server, and a removed property leaves the page and the total", async () => {
    answer((path, init) => (init?.method === "DELETE" ? undefined : { data: [drinks], total: 4 }));
    render(<ProductAttributesPage />);
    await screen.findByText("Gelado", undefined, LOADED);
    fireEvent.click(screen.getByRole("button", { name: A.chipCategory }));
    await waitFor(() => expect(apiJson.mock.calls.map(([path]) => path)).toContain("/product-attributes?scope=category&page=1&perPage=20"), LOADED);
    await screen.findByText("Gelado", undefined, LOADED);
    fireEvent.click(screen.getByRole("button", { name: `${A.delete} Gelado` }));
    fireEvent.click(within(screen.getByRole("alertdialog")).getByRole("button", { name: A.deleteConfirm }));
    expect(await screen.findByText(A.empty, undefined, LOADED)).toBeTruthy();
    expect(screen.getByText(`3${A.registeredSuffix}`)).toBeTruthy();
  });
});
