export { financeCategoriesApi } from "./api";
export { useIncomeCategories } from "./useIncomeCategories";
