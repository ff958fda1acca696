import { describe, expect, it } from "vitest";
import { PRODUCT_LIST_DEFAULTS, categoryChipNames, productListQuery, productListSubtitle, type ProductListFilters } from "./list-rules";

const filters = (changes: Partial<ProductListFilters>): ProductListFilters => ({ ...PRODUCT_LIST_DEFAULTS, ...changes });

describe("product list subtitle", () => {
  it.each<[string, number, Partial<ProductListFilters>, string]>([
    ["no filter", 40, {}, "40 itens cadastrados"],
    ["goods only", 7, { type: "product" }, "7 produtos cadastrados"],
    ["services, inactive, a category", 2, { type: "service", status: "inactive", category: "Serviços" }, "2 serviços · inativos, Serviços"],
    ["a category and low stock", 1, { category: "Mercearia", lowStock: true }, "1 itens · Mercearia, estoque baixo"],
    ["low stock alone", 3, { type: "product", lowStock: true }, "3 produtos · estoque baixo"],
    ["a search is no filter part", 0, { search: "café" }, "0 itens cadastrados"],
    ["an unknown type counts as all", 5, { type: "kit" }, "5 itens cadastrados"],
  ])("%s", (_name, total, changes, expected) => {
    expect(productListSubtitle(total, filters(changes))).toBe(expected);
  });
});

describe("product list query", () => {
  it.each<[string, Partial<ProductListFilters>, object]>([
    ["bare list: active only", {}, { active: true }],
    ["inactive", { status: "inactive" }, { active: false }],
    ["every filter", { search: "caf", category: "Mercearia", type: "product", lowStock: true }, { search: "caf", category: "Mercearia", type: "product", lowStock: true, active: true }],
    ["blank search and an unknown type are left out", { search: "  ", type: "kit" }, { active: true }],
  ])("%s", (_name, changes, expected) => {
    const query = Object.fromEntries(Object.entries(productListQuery(filters(changes))).filter(([, value]) => value !== undefined));
    expect(query).toEqual(expected);
  });

  it("category chips drop repeated names", () => {
    expect(categoryChipNames(["Bebidas", "Mercearia", "Bebidas"])).toEqual(["Bebidas", "Mercearia"]);
  });
});
