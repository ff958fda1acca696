"use client";

import Link from "next/link";
import { useCallback } from "react";
import { formatCurrency, formatDateOnly } from "@/shared/format";
import { routes } from "@/shared/routes";
import { PERMISSIONS, usePermissions } from "@/shared/store-context";
import { Button, Card, CardContent, ListSearchInput, PageHeader, PagedTable, usePagedQuery, useUrlFilters, type DataTableColumn } from "@/ui";
import { purchasesApi, type Purchase, type PurchaseListQuery } from "../api";
import { PURCHASES_PER_PAGE } from "../rules";
import { PURCHASE_TEXTS as T } from "../texts";

const LIST_DEBOUNCE_MS = 300;

const columns: DataTableColumn<Purchase>[] = [
  {
    key: "supplierName",
    label: T.columnSupplier,
    render: (purchase) => (
      <div>
        <div className="font-medium">{purchase.supplierName ?? T.none}</div>
        {purchase.documentNumber && <div className="text-xs text-muted">{T.nfPrefix + purchase.documentNumber}</div>}
      </div>
    ),
  },
  { key: "issueDate", label: T.columnIssueDate, render: (purchase) => formatDateOnly(purchase.issueDate) },
  { key: "items", label: T.columnItems, align: "center", render: (purchase) => purchase.items.length },
  { key: "total", label: T.columnTotal, align: "right", render: (purchase) => formatCurrency(purchase.total) },
];

function PurchaseCard(purchase: Purchase) {
  return (
    <div className="rounded-md border border-border bg-surface p-3">
      <div className="flex items-center justify-between gap-2">
        <span className="font-medium">{purchase.supplierName ?? T.none}</span>
        <span className="font-semibold">{formatCurrency(purchase.total)}</span>
      </div>
      <p className="mt-1 text-xs text-muted">
        {(purchase.documentNumber ? T.nfPrefix + purchase.documentNumber + T.separator : "") +
          formatDateOnly(purchase.issueDate) +
          T.separator +
          purchase.items.length +
          T.itemsSuffix}
      </p>
    </div>
  );
}

function PurchaseHistory() {
  const { filters, page, setFilter, setPage } = useUrlFilters(routes.inventory.purchases, { search: "" });
  const fetcher = useCallback((query: PurchaseListQuery & { page: number; perPage: number }) => purchasesApi.listPurchases(query), []);
  const list = usePagedQuery(fetcher, { search: filters.search }, { page, perPage: PURCHASES_PER_PAGE, debounceMs: LIST_DEBOUNCE_MS });
  return (
    <>
      <ListSearchInput placeholder={T.searchPlaceholder} initialValue={filters.search} onSearch={(search) => setFilter({ search })} />
      <PagedTable
        list={list}
        columns={columns}
        getRowKey={(purchase) => purchase.id}
        emptyMessage={T.empty}
        renderCard={PurchaseCard}
        page={page}
        perPage={PURCHASES_PER_PAGE}
        onPageChange={setPage}
      />
    </>
  );
}

export function PurchasesPage() {
  const { hasPermission } = usePermissions();
  return (
    <div className="space-y-4">
      <PageHeader
        title={T.listTitle}
        actions={
          <>
            <Button variant="secondary" asChild>
              <Link href={routes.inventory.list}>{T.backToInventory}</Link>
            </Button>
            <Button asChild>
              <Link href={routes.inventory.newPurchase}>{T.newPurchase}</Link>
            </Button>
          </>
        }
      />
      {hasPermission(PERMISSIONS.FINANCE_VIEW) ? (
        <PurchaseHistory />
      ) : (
        <Card>
          <CardContent className="text-sm text-muted-fg">{T.historyRestricted}</CardContent>
        </Card>
      )}
    </div>
  );
}
