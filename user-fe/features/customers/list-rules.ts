import type { CustomerListFilters } from "./api";
import { CUSTOMER_TEXTS as T } from "./texts";

export const CUSTOMER_LIST_DEFAULTS = { search: "", typeLabel: T.chipAll as string };
export const CUSTOMERS_PER_PAGE = 10;

const CHIP_TYPES: Record<string, "PF" | "PJ" | undefined> = { [T.chipPF]: "PF", [T.chipPJ]: "PJ" };

// A cashier who opens the address of the archived list gets the normal one.
export function showsArchived(typeLabel: string, isAdminOrManager: boolean): boolean {
  return isAdminOrManager && typeLabel === T.chipArchived;
}

export function customerListQuery(search: string, typeLabel: string, isAdminOrManager: boolean): CustomerListFilters {
  const archived = showsArchived(typeLabel, isAdminOrManager);
  return {
    search: search.trim() === "" ? undefined : search,
    type: CHIP_TYPES[typeLabel],
    archived: archived ? true : undefined,
  };
}

export function customerChips(isAdminOrManager: boolean): string[] {
  return isAdminOrManager ? [T.chipAll, T.chipPF, T.chipPJ, T.chipArchived] : [T.chipAll, T.chipPF, T.chipPJ];
}
