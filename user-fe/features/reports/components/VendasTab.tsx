"use client";

import { type Sale } from "@/features/sales";
import { formatCurrency } from "@/shared/format";
import { paymentMethodLabel, saleColumns } from "@/shared/sales";
import { Card, CardContent, CardHeader, CardTitle, DataTable, Input, Label, LoadErrorAlert, LoadingState, Pagination, ProgressStat, Select, type DataTableColumn } from "@/ui";
import { reportsApi, type TopProduct } from "../api";
import { HISTORY_PER_PAGE, useSalesHistory } from "../hooks/useSalesHistory";
import { useSettled } from "../hooks/useSettled";
import { dayMonthLabel, formatReportQuantity } from "../rules";
import { NFCE_STATUS_FILTER, SALES_REPORT_TEXTS as T } from "../texts";
import { BarChart } from "./BarChart";
import { ChartPlaceholder } from "./ChartPlaceholder";
import { KpiCard } from "./KpiCard";

const DAILY_HEIGHT = 180;
const NOT_LOADED = "—";

const historyColumns: DataTableColumn<Sale>[] = [
  saleColumns.numberPlain,
  saleColumns.date,
  saleColumns.customer,
  saleColumns.total,
  saleColumns.payment,
  saleColumns.operator,
  saleColumns.status,
  saleColumns.detailIcon,
];

const topColumns: DataTableColumn<TopProduct>[] = [
  { key: "product", label: T.productColumn, render: (row) => row.product.name },
  { key: "quantitySold", label: T.quantityColumn, align: "right", render: (row) => formatReportQuantity(row.quantitySold) },
  { key: "revenue", label: T.revenueColumn, align: "right", render: (row) => formatCurrency(row.revenue) },
];

export function VendasTab() {
  // The history's rows ask first: the web view sends at most six requests to a server at once, and
  // asked after the four figures of a busy year, the rows' request waited for one of them to end.
  const { filters, page, setFilter, setPage, list } = useSalesHistory();
  const kpis = useSettled(() => reportsApi.getSalesKpis()).value;
  const dailyRead = useSettled(reportsApi.getDailySales);
  const daily = dailyRead.value;
  const payments = useSettled(reportsApi.getPaymentBreakdown);
  const top = useSettled(reportsApi.getTopProducts);

  return (
    <div className="space-y-6">
      <div className="grid gap-4 sm:grid-cols-2 lg:grid-cols-4">
        <KpiCard label={T.totalSales} value={kpis ? String(kpis.totalSales) : NOT_LOADED} />
        <KpiCard label={T.revenue} value={kpis ? formatCurrency(kpis.totalRevenue) : NOT_LOADED} />
        <KpiCard label={T.averageTicket} value={kpis ? formatCurrency(kpis.averageTicket) : NOT_LOADED} />
        <KpiCard label={T.itemsSold} value={kpis ? formatReportQuantity(kpis.itemsSold) : NOT_LOADED} />
      </div>
      <Card>
        <CardHeader>
          <CardTitle>{T.dailyTitle}</CardTitle>
        </CardHeader>
        <CardContent>
          {dailyRead.failed ? (
            <LoadErrorAlert />
          ) : daily === null ? (
            <ChartPlaceholder height={DAILY_HEIGHT} />
          ) : daily.length === 0 ? (
            // An answer without days is an answer: the placeholder would wait for ever.
            <p className="flex items-center justify-center text-sm text-muted" style={{ height: DAILY_HEIGHT }}>
              {T.dailyEmpty}
            </p>
          ) : (
            <BarChart height={DAILY_HEIGHT} data={daily.map((day) => ({ label: dayMonthLabel(day.date), value: day.revenue }))} />
          )}
        </CardContent>
      </Card>
      <div className="grid gap-4 lg:grid-cols-2">
        <Card>
          <CardHeader>
            <CardTitle>{T.paymentsTitle}</CardTitle>
          </CardHeader>
          <CardContent className="space-y-4">
            {payments.loading && <LoadingState />}
            {payments.failed && <LoadErrorAlert />}
            {(payments.value ?? []).map((share) => (
              <ProgressStat
                key={share.method}
                label={`${paymentMethodLabel(share.method)} (${share.count})`}
                value={formatCurrency(share.amount)}
                percentage={share.percentage}
              />
            ))}
          </CardContent>
        </Card>
        <Card>
          <CardHeader>
            <CardTitle>{T.topTitle}</CardTitle>
          </CardHeader>
          <CardContent>
            <DataTable columns={topColumns} rows={top.value ?? []} getRowKey={(row) => row.product.id} loading={top.loading} error={top.failed} />
          </CardContent>
        </Card>
      </div>
      <Card>
        <CardHeader>
          <CardTitle>
            {T.historyTitle}
            {list.total > 0 && <span className="font-normal text-muted">{T.historyCount(list.total)}</span>}
          </CardTitle>
        </CardHeader>
        <CardContent className="space-y-4">
          <div className="flex flex-wrap items-end gap-3">
            <div className="space-y-1">
              <Label htmlFor="history-status">{T.statusLabel}</Label>
              <Select id="history-status" className="w-48" options={NFCE_STATUS_FILTER} value={filters.status} onChange={(event) => setFilter({ status: event.target.value })} />
            </div>
            <div className="space-y-1">
              <Label htmlFor="history-from">{T.fromLabel}</Label>
              <Input id="history-from" type="date" className="w-44" value={filters.from} onChange={(event) => setFilter({ from: event.target.value })} />
            </div>
            <div className="space-y-1">
              <Label htmlFor="history-to">{T.toLabel}</Label>
              <Input id="history-to" type="date" className="w-44" value={filters.to} onChange={(event) => setFilter({ to: event.target.value })} />
            </div>
          </div>
          {list.error && <p role="alert" className="text-sm text-status-rejected">{T.loadFailed}</p>}
          {list.loading && !list.error ? (
            <LoadingState label={T.loadingLabel} />
          ) : (
            <DataTable<Sale> columns={historyColumns} rows={list.rows} getRowKey={(sale) => sale.id} emptyMessage={list.error ? "" : T.empty} />
          )}
          <Pagination current={page} total={list.total} perPage={HISTORY_PER_PAGE} onPageChange={setPage} />
        </CardContent>
      </Card>
    </div>
  );
}
