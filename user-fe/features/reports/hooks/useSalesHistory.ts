"use client";

import { useCallback } from "react";
import { salesApi, type SaleListQuery, type SaleStatus } from "@/features/sales";
import { routes } from "@/shared/routes";
import { usePagedQuery, useUrlFilters } from "@/ui";

export const HISTORY_PER_PAGE = 10;
const HISTORY_DEFAULTS = { status: "", from: "", to: "" };
type HistoryFilters = typeof HISTORY_DEFAULTS;

// "Todos os status" and an empty date are no filter at all: nothing is sent for them.
function historyQuery(filters: HistoryFilters): SaleListQuery {
  return {
    status: filters.status === "" ? undefined : (filters.status as SaleStatus),
    from: filters.from === "" ? undefined : filters.from,
    to: filters.to === "" ? undefined : filters.to,
  };
}

// The filters live in the address; a filter change returns to page 1 and a late answer for older
// filters is dropped by the paged query.
export function useSalesHistory() {
  const { filters, page, setFilter, setPage } = useUrlFilters(routes.reports.sales, HISTORY_DEFAULTS);
  const fetcher = useCallback(
(query: SaleListQuery & { page: number; perPage: number }) => salesApi.listSales(query),
    [],
  );
  const list = usePagedQuery(fetcher, historyQuery(filters), { page, perPage: HISTORY_PER_PAGE });
  return { filters, page, setFilter, setPage, list };
}
