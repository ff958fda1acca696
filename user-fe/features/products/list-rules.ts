import type { ProductListQuery } from "./api";
import { PRODUCT_LIST_TEXTS as T } from "./list-texts";

// The list's filters as the address keeps them; only what differs from these reaches the query.
export const PRODUCT_LIST_DEFAULTS = {
  search: "",
  status: "active",
  category: "",
  type: "",
  lowStock: false,
};
export type ProductListFilters = typeof PRODUCT_LIST_DEFAULTS;

export const PRODUCTS_PER_PAGE = 10;

function productType(type: string): "product" | "service" | undefined {
  return type === "product" || type === "service" ? type : undefined;
}

export function productListQuery(filters: ProductListFilters): ProductListQuery {
  return {
    search: filters.search.trim() === "" ? undefined : filters.search,
    category: filters.category === "" ? undefined : filters.category,
    type: productType(filters.type),
    lowStock: filters.lowStock ? true : undefined,
    active: filters.status !== "inactive",
  };
}

// "12 serviços · inativos, Bebidas" or "40 itens cadastrados".
export function productListSubtitle(total: number, filters: ProductListFilters): string {
  const type = productType(filters.type);
  const noun = type === "service" ? T.nounServices : type === "product" ? T.nounProducts : T.nounItems;
  const parts = [
    filters.status === "inactive" ? T.partInactive : null,
    filters.category !== "" ? filters.category : null,
    filters.lowStock ? T.partLowStock : null,
  ].filter((part): part is string => part !== null);
  const tail = parts.length > 0 ? T.filterSeparator + parts.join(T.partsJoiner) : T.registeredSuffix;
  return `${total} ${noun}${tail}`;
}

// The chips' names: the server's list without repeats, in its order.
export function categoryChipNames(names: readonly string[]): string[] {
  return [...new Set(names)];
}
