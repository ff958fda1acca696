"use client";

import { BarChart3, PackageCheck } from "lucide-react";
import { type Sale } from "@/features/sales";
import { formatCurrency } from "@/shared/format";
import { PAGE_TITLES } from "@/shared/routes";
import { Card, CardContent, CardHeader, CardTitle, DataTable, LoadErrorAlert, PageHeader, type DataTableColumn } from "@/ui";
import type { Product } from "@/features/products";
import { saleColumns } from "@/shared/sales";
import { useDashboardData } from "../hooks/useDashboardData";
import { compareDelta, formatPercent } from "../rules";
import { DASHBOARD_TEXTS as T } from "../texts";
import { BarChart } from "./BarChart";
import { ChartPlaceholder } from "./ChartPlaceholder";
import { EmptyNote } from "./EmptyNote";
import { FinanceBalanceLink } from "./FinanceBalanceLink";
import { KpiCard } from "./KpiCard";
import { RegistersAttentionBanner } from "./RegistersAttentionBanner";
import { StockCell } from "./StockCell";

const HOURLY_HEIGHT = 180;
const LOW_STOCK_HEIGHT = 180;

const recentColumns: DataTableColumn<Sale>[] = [saleColumns.numberLink, saleColumns.date, saleColumns.total, saleColumns.payment, saleColumns.status];

const lowStockColumns: DataTableColumn<Product>[] = [
  { key: "name", label: T.productColumn },
  { key: "stock", label: T.stockColumn, align: "right", render: (p) => <StockCell stock={p.stock} minStock={p.minStock} spaced /> },
];

export function DashboardPage() {
  const data = useDashboardData();
  const { kpis, margin } = data;
  const yesterday = kpis?.previous?.partial ? T.vsYesterdayPartial : T.vsYesterday;
  const lastMonth = margin?.previous?.partial ? T.vsLastMonthPartial : T.vsLastMonth;
  const deltaOf = (current: number | undefined, previous: number | undefined, suffix: string) => {
    const delta = kpis ? compareDelta(current ?? 0, previous, suffix) : undefined;
    return delta ? { delta: delta.text, deltaPositive: delta.positive } : {};
  };
  const marginDelta = margin ? compareDelta(margin.totals.margin, margin.previous?.totals.margin, lastMonth) : undefined;

  return (
    <div className="space-y-6">
      <PageHeader title={PAGE_TITLES.dashboard} subtitle={T.subtitle} />
      {data.failed && <LoadErrorAlert message={T.loadFailed} />}
      <RegistersAttentionBanner />
      <FinanceBalanceLink />
      <div className={data.canViewCost ? "grid gap-4 sm:grid-cols-2 lg:grid-cols-4" : "grid gap-4 sm:grid-cols-3"}>
        <KpiCard
          label={T.salesToday}
          value={kpis ? String(kpis.totalSales) : T.notLoaded}
          sub={T.salesTodaySub}
          {...deltaOf(kpis?.totalSales, kpis?.previous?.totalSales, yesterday)}
        />
        <KpiCard
          label={T.averageTicket}
          value={kpis ? formatCurrency(kpis.averageTicket) : T.notLoaded}
          sub={T.averageTicketSub}
          {...deltaOf(kpis?.averageTicket, kpis?.previous?.averageTicket, yesterday)}
        />
        <KpiCard
          label={T.itemsSold}
          value={kpis ? kpis.itemsSold.toLocaleString("pt-BR", { maximumFractionDigits: 3 }) : T.notLoaded}
          sub={T.itemsSoldSub}
          {...deltaOf(kpis?.itemsSold, kpis?.previous?.itemsSold, yesterday)}
        />
        {data.canViewCost && (
          <KpiCard
            label={T.monthMargin}
            value={margin ? formatCurrency(margin.totals.margin) : T.marginUnknown}
            sub={margin ? formatPercent(margin.totals.marginPercent) : undefined}
            delta={marginDelta?.text}
            deltaPositive={marginDelta?.positive}
          />
        )}
      </div>
      <div className="grid gap-4 lg:grid-cols-2">
        <Card>
          <CardHeader>
            <CardTitle>{T.hourlyTitle}</CardTitle>
          </CardHeader>
          <CardContent>
            {!data.settled ? (
              <ChartPlaceholder height={HOURLY_HEIGHT} />
            ) : data.hourly === null ? (
              <LoadErrorAlert />
            ) : data.hourly.length === 0 ? (
              <EmptyNote icon={BarChart3} text={T.hourlyEmpty} />
            ) : (
              <BarChart height={HOURLY_HEIGHT} data={data.hourly.map((point) => ({ label: point.hour, value: point.revenue }))} />
            )}
          </CardContent>
        </Card>
        <Card>
          <CardHeader>
            <CardTitle>{T.lowStockTitle}</CardTitle>
          </CardHeader>
          <CardContent>
            {!data.settled ? (
              <ChartPlaceholder height={LOW_STOCK_HEIGHT} />
            ) : data.lowStock === null ? (
              <LoadErrorAlert />
            ) : data.lowStock.length === 0 ? (
              <EmptyNote icon={PackageCheck} text={T.lowStockEmpty} />
            ) : (
              <DataTable columns={lowStockColumns} rows={data.lowStock} getRowKey={(p) => p.id} />
            )}
          </CardContent>
        </Card>
      </div>
      <Card>
        <CardHeader>
          <CardTitle>{T.recentTitle}</CardTitle>
        </CardHeader>
        <CardContent>
          <DataTable columns={recentColumns} rows={data.recent ?? []} getRowKey={(sale) => sale.id} loading={!data.settled && data.recent?.length === 0} error={data.recent === null} />
        </CardContent>
      </Card>
    </div>
  );
}
