import { afterEach, describe, expect, it, vi } from "vitest";

const apiJson = vi.fn(async (..._args: unknown[]) => ({}));
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));

const { productsApi, productAttributesApi, categoriesApi } = await import("./api");

afterEach(() => apiJson.mockClear());

describe("catalogue query strings", () => {
  it.each<[string, () => Promise<unknown>, string]>([
    ["applicable without category nor capture point", () => productAttributesApi.listApplicableAttributes(), "/product-attributes/applicable"],
    [
      "applicable with both",
      () => productAttributesApi.listApplicableAttributes("Bebidas", "INVENTORY_ENTRY"),
      "/product-attributes/applicable?category=Bebidas&capturePoint=INVENTORY_ENTRY",
    ],
    ["empty values are left out", () => productsApi.listProducts({ search: " ", category: "", type: "", lowStock: false, page: 1 }), "/products?page=1"],
    ["lowStock and active", () => productsApi.listProducts({ lowStock: true, active: false }), "/products?lowStock=true&active=false"],
    ["categories without search", () => categoriesApi.listCategories({ search: "" }), "/categories"],
  ])("%s", async (_name, call, path) => {
    await call();
    expect(apiJson.mock.calls[0]![0]).toBe(path);
  });

  it("a global property is sent without categoryName", async () => {
    await productAttributesApi.createProductAttribute({ name: "Cor", type: "text", scope: "global", required: false, categoryName: "Bebidas", capturePoint: "PRODUCT_DEFINITION" });
    expect(JSON.parse((apiJson.mock.calls[0]![1] as RequestInit).body as string)).not.toHaveProperty("categoryName");
  });
});
