"use client";

import { productsApi, type Product } from "@/features/products";
import { formatCurrency } from "@/shared/format";
import { PERMISSIONS, usePermissions } from "@/shared/store-context";
import { Card, CardContent, CardHeader, CardTitle, DataTable, ProgressStat, type DataTableColumn } from "@/ui";
import { reportsApi } from "../api";
import { useCostRead } from "../hooks/useCostRead";
import { useSettled } from "../hooks/useSettled";
import { STOCK_REPORT_TEXTS as T } from "../texts";
import { KpiCard } from "./KpiCard";
import { StockCell } from "./StockCell";

const NOT_LOADED = "—";

const lowStockColumns: DataTableColumn<Product>[] = [
  { key: "name", label: T.productColumn },
  { key: "category", label: T.categoryColumn },
  { key: "stock", label: T.stockColumn, align: "right", render: (p) => <StockCell stock={p.stock} minStock={p.minStock} /> },
];

function NoCostPermission() {
  return (
    <div role="alert" className="rounded-[var(--radius)] border border-status-pending/40 bg-status-pending-bg p-4 text-sm">
      {T.noCostPermission}
    </div>
  );
}

export function EstoqueTab() {
  const { hasPermission, loading: permissionsLoading } = usePermissions();
  const mayViewCost = !permissionsLoading && hasPermission(PERMISSIONS.VIEW_COST);
  const kpiRead = useCostRead(reportsApi.getInventoryKpis, mayViewCost);
  const byCategoryRead = useCostRead(reportsApi.getInventoryByCategory, mayViewCost);
  const lowStock = useSettled(productsApi.listLowStockProducts);
  const kpis = kpiRead.value;
  const byCategory = byCategoryRead.value;
  // The cards and the value per category are figures at cost: without the permission they would
  // never arrive, so the page says why and keeps the low-stock list, which needs no cost.
  const noCost = (!permissionsLoading && !mayViewCost) || kpiRead.forbidden || byCategoryRead.forbidden;

  return (
    <div className="space-y-6">
      {noCost ? (
        <NoCostPermission />
      ) : (
        <div className="grid gap-4 sm:grid-cols-2 lg:grid-cols-4">
          <KpiCard label={T.totalItems} value={kpis ? String(kpis.totalItems) : NOT_LOADED} />
          <KpiCard label={T.totalValue} value={kpis ? formatCurrency(kpis.totalValue) : NOT_LOADED} />
          <KpiCard
            label={T.lowStock}
            value={kpis ? String(kpis.lowStockCount) : NOT_LOADED}
            {...(kpis && kpis.lowStockCount > 0 ? { delta: T.lowStockAttention, deltaPositive: false } : {})}
          />
          <KpiCard label={T.categories} value={kpis ? String(kpis.categoriesCount) : NOT_LOADED} />
        </div>
      )}
      <div className="grid gap-4 lg:grid-cols-2">
        <Card>
          <CardHeader>
            <CardTitle>{T.lowStockTitle}</CardTitle>
          </CardHeader>
          <CardContent>
            <DataTable
              columns={lowStockColumns}
              rows={lowStock.value ?? []}
              getRowKey={(p) => p.id}
              loading={lowStock.loading}
              error={lowStock.failed}
              emptyMessage={T.lowStockEmpty}
            />
          </CardContent>
        </Card>
        {!noCost && (
          <Card>
            <CardHeader>
              <CardTitle>{T.byCategoryTitle}</CardTitle>
            </CardHeader>
            <CardContent className="space-y-4">
              {(byCategory ?? []).map((row) => (
                <ProgressStat
                  key={row.category}
                  label={row.category}
                  value={formatCurrency(row.value)}
                  percentage={row.percentage}
                  sub={T.itemCount(row.itemCount)}
                />
              ))}
            </CardContent>
          </Card>
        )}
      </div>
    </div>
  );
}
