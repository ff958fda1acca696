"use client";

import Link from "next/link";
import { useRouter } from "next/navigation";
import { useCallback, useState } from "react";
import { categoriesApi } from "@/features/products";
import { apiErrorMessage } from "@/shared/api";
import { formatDateTime } from "@/shared/format";
import { routes } from "@/shared/routes";
import { PERMISSIONS, usePermissions } from "@/shared/store-context";
import {
  Button,
  Card,
  CardContent,
  Label,
  LoadErrorAlert,
  PageHeader,
  PagedTable,
  Select,
  StatusBadge,
  usePagedQuery,
  useUrlFilters,
  type DataTableColumn,
  type SelectOption,
  useLatestLoad,
} from "@/ui";
import { stockCountsApi, type StockCount } from "../api";
import { CATEGORY_CHOICES, COUNTS_PER_PAGE } from "../rules";
import { STOCK_COUNT_TEXTS as T } from "../texts";

const ALL = "";
const scopeOf = (count: StockCount) => count.categoryName ?? T.allProducts;

const columns: DataTableColumn<StockCount>[] = [
  {
    key: "createdAt",
    label: T.columnOpenedAt,
    render: (count) => (
      <Link href={routes.inventory.count(count.id)} className="font-medium text-primary hover:underline">
        {formatDateTime(count.createdAt)}
      </Link>
    ),
  },
  { key: "scope", label: T.columnScope, render: scopeOf },
  { key: "openedByName", label: T.columnOpenedBy },
  { key: "status", label: T.columnStatus, render: (count) => <StatusBadge status={count.status} /> },
];

function CountCard(count: StockCount) {
  return (
    <Link href={routes.inventory.count(count.id)} className="block rounded-md border border-border bg-surface p-3">
      <div className="flex items-center justify-between gap-2">
        <span className="font-medium">{scopeOf(count)}</span>
        <StatusBadge status={count.status} />
      </div>
      <p className="mt-1 text-xs text-muted">{formatDateTime(count.createdAt) + T.separator + count.openedByName}</p>
    </Link>
  );
}

function OpenCountCard() {
  const router = useRouter();
  const { state: categories } = useLatestLoad("categories", () => categoriesApi.listCategories({ perPage: CATEGORY_CHOICES }), { delay: "now" });
  const options: SelectOption[] = [
    { value: ALL, label: T.allProducts },
    ...(categories.status === "ready" ? categories.value.data.map((category) => ({ value: category.id, label: category.name })) : []),
  ];
  const [categoryId, setCategoryId] = useState(ALL);
  const [opening, setOpening] = useState(false);
  const [error, setError] = useState<string | null>(null);

  async function open() {
    setOpening(true);
    setError(null);
    try {
      const count = await stockCountsApi.openStockCount({ categoryId: categoryId === ALL ? undefined : categoryId });
      router.push(routes.inventory.count(count.id));
    } catch (failure) {
      setError(apiErrorMessage(failure, T.openFailed));
      setOpening(false);
    }
  }

  return (
    <Card>
      <CardContent className="space-y-3">
        <div className="flex flex-wrap items-end gap-3">
          <div className="space-y-1">
            <Label htmlFor="count-scope">{T.scope}</Label>
            <Select id="count-scope" className="w-64" options={options} value={categoryId} onChange={(event) => setCategoryId(event.target.value)} />
          </div>
          <Button type="button" disabled={opening} onClick={open}>
            {opening ? T.opening : T.open}
          </Button>
        </div>
        <p className="text-xs text-muted">{T.openNote}</p>
        {error && <LoadErrorAlert message={error} />}
      </CardContent>
    </Card>
  );
}

export function StockCountsPage() {
  const { hasPermission } = usePermissions();
  const { page, setPage } = useUrlFilters(routes.inventory.counts, {});
  const fetcher = useCallback((query: { page: number; perPage: number }) => stockCountsApi.listStockCounts(query), []);
  const list = usePagedQuery(fetcher, {}, { page, perPage: COUNTS_PER_PAGE });
  return (
    <div className="space-y-4">
      <PageHeader
        title={T.title}
        subtitle={T.subtitle}
        actions={
          <Button variant="secondary" asChild>
            <Link href={routes.inventory.list}>{T.inventoryLink}</Link>
          </Button>
        }
      />
      {hasPermission(PERMISSIONS.MANUAL_ADJUSTMENT) && <OpenCountCard />}
      <PagedTable list={list} columns={columns} getRowKey={(count) => count.id} emptyMessage={T.emptyList} renderCard={CountCard} page={page} perPage={COUNTS_PER_PAGE} onPageChange={setPage} />
    </div>
  );
}
