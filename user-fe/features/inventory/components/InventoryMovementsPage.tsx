"use client";

import Link from "next/link";
import { useCallback } from "react";
import { routes } from "@/shared/routes";
import { FEATURES, PERMISSIONS, useFeatures, usePermissions } from "@/shared/store-context";
import { Button, FilterChips, ListSearchInput, PageHeader, PagedTable, usePagedQuery, useUrlFilters } from "@/ui";
import { inventoryApi } from "../api";
import { chipType, MOVEMENT_CHIPS, MOVEMENT_LIST_DEFAULTS, MOVEMENTS_PER_PAGE } from "../movement-rules";
import type { InventoryMovementQuery } from "../records";
import { INVENTORY_TEXTS as T } from "../texts";
import { MOVEMENT_COLUMNS } from "./movementColumns";

const LIST_DEBOUNCE_MS = 300;
const TYPED_FILTERS = ["search"] as const;

export function InventoryMovementsPage() {
  const { hasFeature } = useFeatures();
  const { hasPermission } = usePermissions();
  const { filters, page, setFilter, setPage } = useUrlFilters(routes.inventory.list, MOVEMENT_LIST_DEFAULTS);
  const query: InventoryMovementQuery = { search: filters.search.trim() === "" ? undefined : filters.search, type: chipType(filters.typeLabel) };
  const fetcher = useCallback((params: InventoryMovementQuery & { page: number; perPage: number }) => inventoryApi.listInventoryMovements(params), []);
  const list = usePagedQuery(fetcher, query, { page, perPage: MOVEMENTS_PER_PAGE, debounceMs: LIST_DEBOUNCE_MS, typedFilters: TYPED_FILTERS });
  const chips = MOVEMENT_CHIPS.map((chip) => ({ label: chip.label, active: chip.label === filters.typeLabel }));

  return (
    <div className="space-y-4">
      <PageHeader
        title={T.listTitle}
        subtitle={T.listSubtitle}
        actions={
          <>
            {hasFeature(FEATURES.FINANCE) && (
              <Button variant="secondary" asChild>
                <Link href={routes.inventory.purchases}>{T.purchases}</Link>
              </Button>
            )}
            <Button variant="secondary" asChild>
              <Link href={routes.inventory.counts}>{T.counts}</Link>
            </Button>
            <Button variant="secondary" asChild>
              <Link href={routes.inventory.newXml}>{T.xmlEntry}</Link>
            </Button>
            {hasPermission(PERMISSIONS.MANUAL_ADJUSTMENT) && (
              <Button asChild>
                <Link href={routes.inventory.newManual}>{T.manualEntry}</Link>
              </Button>
            )}
          </>
        }
      />
      <div className="flex flex-wrap items-center gap-3">
        <ListSearchInput placeholder={T.searchPlaceholder} initialValue={filters.search} onSearch={(search) => setFilter({ search })} />
        <FilterChips chips={chips} onSelect={(label) => setFilter({ typeLabel: label })} />
      </div>
      <PagedTable
        list={list}
        columns={MOVEMENT_COLUMNS}
        getRowKey={(movement) => movement.id}
        errorMessage={T.loadFailed}
        emptyMessage={T.emptyList}
        page={page}
        perPage={MOVEMENTS_PER_PAGE}
        onPageChange={setPage}
      />
    </div>
  );
}
