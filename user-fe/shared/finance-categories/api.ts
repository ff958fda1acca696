import { apiJson, buildQuery } from "@/shared/api";
import type { CategoryQuery, FinanceCategory } from "@/shared/records";

// The chart of accounts' categories: finance keeps them, and billing, complementary billing and
// imports pick the category of what they book.
export const financeCategoriesApi = {
  listFinanceCategories: (query: CategoryQuery = {}) =>
    apiJson<FinanceCategory[]>("/finance/categories" + buildQuery({ direction: query.direction, leavesOnly: query.leavesOnly })),
};
