"use client";

import Link from "next/link";
import { useCallback, useMemo, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import type { Customer } from "@/shared/records";
import { routes } from "@/shared/routes";
import { useAuth } from "@/shared/session";
import { useToast } from "@/shared/store-context";
import { countedSubtitle, Button, DataTable, FilterChips, Input, PageHeader, Pagination, Select, usePagedQuery, useUrlFilters } from "@/ui";
import { customersApi, type CustomerListFilters } from "../api";
import { useAssetConfig } from "../hooks/useAssetConfig";
import { CUSTOMER_LIST_DEFAULTS, CUSTOMERS_PER_PAGE, customerChips, customerListQuery, showsArchived } from "../list-rules";
import { searchPlaceholder } from "../rules";
import { CUSTOMER_TEXTS as T } from "../texts";
import { customerColumns } from "./customerColumns";
import { ErrorAlert } from "./ErrorAlert";

const LIST_DEBOUNCE_MS = 300;
const TYPED_FILTERS = ["search"] as const;
const TYPE_OPTIONS = [
  { value: T.chipAll, label: T.allTypes },
  { value: T.chipPF, label: T.chipPF },
  { value: T.chipPJ, label: T.chipPJ },
];

export function CustomerListPage() {
  const { isAdminOrManager } = useAuth();
  const { assetConfig } = useAssetConfig();
  const { filters, page, setFilter, setPage } = useUrlFilters(routes.customers.list, CUSTOMER_LIST_DEFAULTS);
  // The field keeps what is typed; the address follows it, and the list follows the address.
  const [searchText, setSearchText] = useState(filters.search);
  const [restoreError, setRestoreError] = useState<string | null>(null);
  const [restoringId, setRestoringId] = useState<string | null>(null);
  const toast = useToast();

  const archivedList = showsArchived(filters.typeLabel, isAdminOrManager);
  const query = customerListQuery(filters.search, filters.typeLabel, isAdminOrManager);
  const fetcher = useCallback((params: CustomerListFilters & { page: number; perPage: number }) => customersApi.listCustomers(params), []);
  const list = usePagedQuery(fetcher, query, { page, perPage: CUSTOMERS_PER_PAGE, debounceMs: LIST_DEBOUNCE_MS, typedFilters: TYPED_FILTERS });

  const restore = useCallback(
    async (customer: Customer) => {
      setRestoreError(null);
      setRestoringId(customer.id);
      try {
        await customersApi.restoreCustomer(customer.id);
        toast(T.restored);
        list.refetch();
      } catch (error) {
        setRestoreError(apiErrorMessage(error, T.restoreFailed));
      } finally {
        setRestoringId(null);
      }
    },
    [list, toast],
  );

  const columns = useMemo(
    () => customerColumns({ assetConfig, archivedList, restoringId, onRestore: restore }),
    [assetConfig, archivedList, restoringId, restore],
  );

  const chips = customerChips(isAdminOrManager).map((label) => ({ label, active: label === filters.typeLabel || (label === T.chipAll && !archivedList && filters.typeLabel === T.chipArchived) }));

  return (
    <div className="space-y-4">
      <PageHeader
        title={T.listTitle}
        subtitle={countedSubtitle(list, (total) => `${total} ${T.registeredSuffix}`)}
        actions={
          <>
            {isAdminOrManager && (
              <Button variant="secondary" asChild>
                <Link href={routes.imports("customers")}>{T.importSheet}</Link>
              </Button>
            )}
            <Button asChild>
              <Link href={routes.customers.new}>{T.newCustomer}</Link>
            </Button>
          </>
        }
      />
      <div className="flex flex-wrap items-center gap-3">
        <Input
          type="search"
          aria-label={searchPlaceholder(assetConfig)}
          placeholder={searchPlaceholder(assetConfig)}
          className="max-w-md"
          value={searchText}
          onChange={(event) => {
            setSearchText(event.target.value);
            setFilter({ search: event.target.value });
          }}
        />
        <Select
          aria-label={T.allTypes}
          className="w-48"
          options={TYPE_OPTIONS}
          value={filters.typeLabel === T.chipPF || filters.typeLabel === T.chipPJ ? filters.typeLabel : T.chipAll}
          onChange={(event) => setFilter({ typeLabel: event.target.value })}
        />
        <FilterChips chips={chips} onSelect={(label) => setFilter({ typeLabel: label })} />
      </div>
      {archivedList && <p className="text-sm text-muted-fg">{T.archivedNote}</p>}
      <ErrorAlert text={restoreError} />
      <DataTable
        columns={columns}
        rows={list.rows}
        getRowKey={(customer) => customer.id}
        loading={list.loading}
        error={list.error}
        errorMessage={T.loadFailed}
        emptyMessage={archivedList ? T.emptyArchived : T.emptyList}
      />
      <Pagination current={page} total={list.total} perPage={CUSTOMERS_PER_PAGE} onPageChange={setPage} />
    </div>
  );
}
