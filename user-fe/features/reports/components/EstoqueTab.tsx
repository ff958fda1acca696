"use client";

import { productsApi, type Product } from "@/features/products";
import { formatCurrency } from "@/shared/format";
import { Card, CardContent, CardHeader, CardTitle, DataTable, ProgressStat, type DataTableColumn } from "@/ui";
import { reportsApi } from "../api";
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

export function EstoqueTab() {
  const kpis = useSettled(reportsApi.getInventoryKpis);
  const byCategory = useSettled(reportsApi.getInventoryByCategory);
  const lowStock = useSettled(productsApi.listLowStockProducts);

  return (
    <div className="space-y-6">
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
      <div className="grid gap-4 lg:grid-cols-2">
        <Card>
          <CardHeader>
            <CardTitle>{T.lowStockTitle}</CardTitle>
          </CardHeader>
          <CardContent>
            <DataTable columns={lowStockColumns} rows={lowStock ?? []} getRowKey={(p) => p.id} emptyMessage={T.lowStockEmpty} />
          </CardContent>
        </Card>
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
      </div>
    </div>
  );
}
