"use client";

import Link from "next/link";
import { useCallback, useMemo } from "react";
import { routes } from "@/shared/routes";
import { countedSubtitle, Button, Card, CardContent, DataTable, FilterChips, filtersHref, PageHeader, Pagination, usePagedQuery, useUrlFilters } from "@/ui";
import { serviceOrdersApi } from "../api";
import type { ServiceOrderListFilters } from "../records";
import { SERVICE_ORDER_CHIPS, SERVICE_ORDER_LIST_DEFAULTS, SERVICE_ORDERS_PER_PAGE, serviceOrderListQuery } from "../rules";
import { SERVICE_ORDER_TEXTS as T } from "../texts";
import { serviceOrderColumns } from "./serviceOrderColumns";

const APPROVED_QUOTES_HREF = filtersHref(routes.quotes.list, { statusLabel: T.approvedQuotesChip }, { statusLabel: T.chipAll }, 1);

export function ServiceOrderListPage() {
  const { filters, page, setFilter, setPage } = useUrlFilters(routes.serviceOrders.list, SERVICE_ORDER_LIST_DEFAULTS);
  const query = useMemo(() => serviceOrderListQuery(filters.statusLabel), [filters.statusLabel]);
  const fetcher = useCallback((params: ServiceOrderListFilters & { page: number; perPage: number }) => serviceOrdersApi.listServiceOrders(params), []);
  const list = usePagedQuery(fetcher, query, { page, perPage: SERVICE_ORDERS_PER_PAGE });
  const chips = SERVICE_ORDER_CHIPS.map((label) => ({ label, active: label === filters.statusLabel }));

  return (
    <div className="space-y-4">
      <PageHeader
        title={T.listTitle}
        subtitle={countedSubtitle(list, T.listSubtitle)}
        actions={
          <Button variant="secondary" asChild>
            <Link href={APPROVED_QUOTES_HREF}>{T.approvedQuotes}</Link>
          </Button>
        }
      />
      <Card>
        <CardContent className="space-y-4 pt-4">
          <FilterChips chips={chips} onSelect={(label) => setFilter({ statusLabel: label })} />
          <DataTable
            columns={serviceOrderColumns}
            rows={list.rows}
            getRowKey={(order) => order.id}
            loading={list.loading}
            error={list.error}
            errorMessage={T.listFailed}
            emptyMessage={T.emptyList}
          />
          <Pagination current={page} total={list.total} perPage={SERVICE_ORDERS_PER_PAGE} onPageChange={setPage} />
        </CardContent>
      </Card>
    </div>
  );
}
