import { SALES_LIST_TEXTS as T } from "./page-texts";
import type { SaleListQuery, SaleStatus } from "@/shared/records/sale";

export const SALES_PER_PAGE = 20;

// The address keeps the chip's label, not the status value.
export const SALES_LIST_DEFAULTS = { statusLabel: T.chipAll as string, from: "", to: "" };
export type SalesListFilters = typeof SALES_LIST_DEFAULTS;

interface StatusChip {
  label: string;
  status: SaleStatus | undefined;
  fiscal: boolean;
}

const STATUS_CHIPS: readonly StatusChip[] = [
  { label: T.chipAll, status: undefined, fiscal: false },
  { label: "Autorizada", status: "autorizada", fiscal: false },
  { label: "Pendente", status: "pendente", fiscal: true },
  { label: "Contingência", status: "contingencia", fiscal: true },
  { label: "Rejeitada", status: "rejeitada", fiscal: true },
  { label: "Cancelada", status: "cancelada", fiscal: false },
];

// A fiscal chip's label in the address still filters when the store lacks NFC-e: only its chip is hidden.
export function saleListQuery(filters: SalesListFilters): SaleListQuery {
  return {
    status: STATUS_CHIPS.find((chip) => chip.label === filters.statusLabel)?.status,
    from: filters.from === "" ? undefined : filters.from,
    to: filters.to === "" ? undefined : filters.to,
  };
}

export function saleStatusChips(storeIssuesNfce: boolean, activeLabel: string) {
  return STATUS_CHIPS.filter((chip) => storeIssuesNfce || !chip.fiscal).map((chip) => ({ label: chip.label, active: chip.label === activeLabel }));
}
