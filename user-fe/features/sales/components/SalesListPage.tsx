"use client";

import { useCallback, useMemo } from "react";
import { routes } from "@/shared/routes";
import { useNfceFeature } from "@/shared/store-context";
import { countedSubtitle, DataTable, FilterChips, Input, Label, PageHeader, Pagination, usePagedQuery, useUrlFilters } from "@/ui";
import { salesApi } from "../api";
import { saleColumns } from "@/shared/sales/sale-columns";
import { SALES_LIST_DEFAULTS, SALES_PER_PAGE, saleListQuery, saleStatusChips } from "../list-rules";
import { SALES_LIST_TEXTS as T } from "../page-texts";
import type { Sale, SaleListQuery } from "@/shared/records/sale";

export function SalesListPage() {
  const storeIssuesNfce = useNfceFeature();
  const { filters, page, setFilter, setPage } = useUrlFilters(routes.sales.list, SALES_LIST_DEFAULTS);
  const fetcher = useCallback((query: SaleListQuery & { page: number; perPage: number }) => salesApi.listSales(query), []);
  const list = usePagedQuery(fetcher, saleListQuery(filters), { page, perPage: SALES_PER_PAGE });

  const columns = useMemo(
    () => [
      saleColumns.date,
      saleColumns.customer,
      saleColumns.total,
      saleColumns.payment,
      saleColumns.operator,
      storeIssuesNfce ? saleColumns.nfce : saleColumns.status,
      saleColumns.detailText,
    ],
    [storeIssuesNfce],
  );

  return (
    <div className="space-y-4">
      <PageHeader title={T.title} subtitle={countedSubtitle(list, (total) => `${total} ${T.foundSuffix}`)} />
      <div className="flex flex-wrap items-end gap-3">
        <div className="space-y-1">
          <Label htmlFor="sales-from">{T.fromLabel}</Label>
          <Input id="sales-from" type="date" className="w-44" value={filters.from} onChange={(event) => setFilter({ from: event.target.value })} />
        </div>
        <div className="space-y-1">
          <Label htmlFor="sales-to">{T.toLabel}</Label>
          <Input id="sales-to" type="date" className="w-44" value={filters.to} onChange={(event) => setFilter({ to: event.target.value })} />
        </div>
        <FilterChips chips={saleStatusChips(storeIssuesNfce, filters.statusLabel)} onSelect={(label) => setFilter({ statusLabel: label })} />
      </div>
      <DataTable<Sale>
        columns={columns}
        rows={list.rows}
        getRowKey={(sale) => sale.id}
        loading={list.loading}
        error={list.error}
        errorMessage={T.loadFailed}
        emptyMessage={T.empty}
      />
      <Pagination current={page} total={list.total} perPage={SALES_PER_PAGE} onPageChange={setPage} />
    </div>
  );
}
