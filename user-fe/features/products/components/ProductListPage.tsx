"use client";

import { X } from "lucide-react";
import Link from "next/link";
import { useCallback, useMemo, useState } from "react";
import { cn } from "@/shared/format";
import { routes } from "@/shared/routes";
import { useAuth } from "@/shared/session";
import { PERMISSIONS, usePermissions } from "@/shared/store-context";
import { countedSubtitle, Button, FilterChips, ListSearchInput, PageHeader, PagedTable, Tabs, usePagedQuery, useUrlFilters } from "@/ui";
import { productsApi, type ProductListQuery } from "../api";
import { useCategoryNames } from "../hooks/useCategoryNames";
import { categoryChipNames, PRODUCT_LIST_DEFAULTS, PRODUCTS_PER_PAGE, productListQuery, productListSubtitle } from "../list-rules";
import { PRODUCT_LIST_TEXTS as T } from "../list-texts";
import { MoreFiltersPanel } from "./MoreFiltersPanel";
import { productColumns } from "./productColumns";

const LIST_DEBOUNCE_MS = 300;
const TYPED_FILTERS = ["search"] as const;
const TYPE_TABS = [
  { value: "", label: T.tabAll },
  { value: "product", label: T.tabProducts },
  { value: "service", label: T.tabServices },
];
const STATUS_OPTIONS = [
  { value: "active", label: T.active },
  { value: "inactive", label: T.inactive },
];

export function ProductListPage() {
  const { isAdminOrManager } = useAuth();
  const { hasPermission } = usePermissions();
  const { filters, page, setFilter, setPage, resetFilters } = useUrlFilters(routes.products.list, PRODUCT_LIST_DEFAULTS);
  // The box keeps what is typed; the address follows it, and the list follows the address.
  // Clearing every filter starts a new, empty box.
  const [searchBoxKey, setSearchBoxKey] = useState(0);
  const categoryNames = useCategoryNames();

  const fetcher = useCallback((query: ProductListQuery & { page: number; perPage: number }) => productsApi.listProducts(query), []);
  const list = usePagedQuery(fetcher, productListQuery(filters), { page, perPage: PRODUCTS_PER_PAGE, debounceMs: LIST_DEBOUNCE_MS, typedFilters: TYPED_FILTERS });

  const showCost = hasPermission(PERMISSIONS.VIEW_COST);
  const columns = useMemo(() => productColumns(showCost), [showCost]);
  const chips = [
    { label: T.chipAll, active: filters.category === "" },
    ...categoryChipNames(categoryNames).map((name) => ({ label: name, active: filters.category === name })),
  ];

  const clearAll = () => {
    setSearchBoxKey((key) => key + 1);
    resetFilters();
  };

  return (
    <div className="space-y-4">
      <PageHeader
        title={T.title}
        subtitle={countedSubtitle(list, (total) => productListSubtitle(total, filters))}
        actions={
          <>
            {isAdminOrManager && (
              <Button variant="secondary" asChild>
                <Link href={routes.imports("products")}>{T.importSheet}</Link>
              </Button>
            )}
            <Button asChild>
              <Link href={routes.products.new}>{T.newItem}</Link>
            </Button>
          </>
        }
      />
      <Tabs tabs={TYPE_TABS} value={filters.type} onChange={(type) => setFilter({ type })} />
      <div className="flex flex-wrap items-center gap-3">
        <ListSearchInput key={searchBoxKey} placeholder={T.searchPlaceholder} initialValue={filters.search} onSearch={(search) => setFilter({ search })} />
        <div className="inline-flex rounded-[var(--radius-sm)] border border-border bg-surface p-0.5">
          {STATUS_OPTIONS.map((option) => {
            const pressed = (filters.status === "inactive" ? "inactive" : "active") === option.value;
            return (
              <button
                key={option.value}
                type="button"
                aria-pressed={pressed}
                onClick={() => setFilter({ status: option.value })}
                className={cn("cursor-pointer rounded-[var(--radius-sm)] px-3 py-1.5 text-sm font-medium", pressed ? "bg-primary-soft text-primary-soft-fg" : "text-muted-fg hover:bg-surface-2")}
              >
                {option.label}
              </button>
            );
          })}
        </div>
        <MoreFiltersPanel lowStock={filters.lowStock} onLowStockChange={(lowStock) => setFilter({ lowStock })} onClearAll={clearAll} />
      </div>
      <div className="flex flex-wrap items-center gap-2">
        <FilterChips chips={chips} onSelect={(label) => setFilter({ category: label === T.chipAll ? "" : label })} />
        {filters.lowStock && (
          <span className="inline-flex items-center gap-1 rounded-full bg-status-rejected-bg px-3 py-1 text-sm font-medium text-status-rejected">
            {T.lowStock}
            <button type="button" aria-label={T.removeLowStock} className="cursor-pointer" onClick={() => setFilter({ lowStock: false })}>
              <X className="size-3.5" aria-hidden />
            </button>
          </span>
        )}
      </div>
      {filters.status === "inactive" && <p className="text-sm text-muted-fg">{T.inactiveNote}</p>}
      <PagedTable
        list={list}
        columns={columns}
        getRowKey={(product) => product.id}
        errorMessage={T.loadFailed}
        emptyMessage={T.empty}
        page={page}
        perPage={PRODUCTS_PER_PAGE}
        onPageChange={setPage}
      />
    </div>
  );
}
