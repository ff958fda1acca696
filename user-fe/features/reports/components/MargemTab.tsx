"use client";

import { Download } from "lucide-react";
import { useMemo, useState } from "react";
import { saveBlob } from "@/shared/api";
import { formatCurrency, shopMonthStart, shopToday } from "@/shared/format";
import { routes } from "@/shared/routes";
import { PERMISSIONS, usePermissions } from "@/shared/store-context";
import { Button, Input, Label, LoadErrorAlert, LoadingState, Select, useUrlFilters } from "@/ui";
import type { MarginGroupBy } from "../api";
import { useMarginReport } from "../hooks/useMarginReport";
import { MARGIN_GROUP_LABELS, MARGIN_SORTS, marginCsv, marginCsvFileName, sortMarginRows, type MarginSort } from "../margin-rules";
import { formatPercent } from "../rules";
import { MARGIN_TEXTS as T } from "../texts";
import { KpiCard } from "./KpiCard";
import { MarginTable } from "./MarginTable";
import { MarginWithoutCost } from "./MarginWithoutCost";

const GROUP_OPTIONS = (Object.keys(MARGIN_GROUP_LABELS) as MarginGroupBy[]).map((value) => ({ value, label: MARGIN_GROUP_LABELS[value] }));

function NoCostPermission() {
  return (
    <div role="alert" className="rounded-[var(--radius)] border border-status-pending/40 bg-status-pending-bg p-4 text-sm">
      {T.noPermission}
    </div>
  );
}

export function MargemTab() {
  const { hasPermission, loading: permissionsLoading } = usePermissions();
  const canViewCost = hasPermission(PERMISSIONS.VIEW_COST);
  const [defaults] = useState(() => ({ from: shopMonthStart(), to: shopToday(), groupBy: "product", sort: "marginDesc" }));
  const { filters, setFilter } = useUrlFilters(routes.reports.margem, defaults);
  const groupBy = (filters.groupBy in MARGIN_GROUP_LABELS ? filters.groupBy : "product") as MarginGroupBy;
  const sort = (MARGIN_SORTS.some((option) => option.value === filters.sort) ? filters.sort : "marginDesc") as MarginSort;
  const state = useMarginReport(filters.from, filters.to, groupBy, !permissionsLoading && canViewCost);
  const report = state.kind === "shown" ? state.report : null;
  const rows = useMemo(() => (report ? sortMarginRows(report.rows, sort) : []), [report, sort]);

  if (permissionsLoading) return <LoadingState />;
  if (!canViewCost || state.kind === "forbidden") return <NoCostPermission />;

  const exportCsv = () => {
    if (!report) return;
    void saveBlob(new Blob([marginCsv(report, rows)], { type: "text/csv;charset=utf-8" }), marginCsvFileName(filters.from, filters.to));
  };

  return (
    <div className="space-y-6">
      <div className="flex flex-wrap items-end gap-3">
        <div className="space-y-1">
          <Label htmlFor="margin-from">{T.fromLabel}</Label>
          <Input
            id="margin-from"
            type="date"
            className="w-44"
            value={filters.from}
            max={filters.to || undefined}
            onChange={(event) => {
              const from = event.target.value;
              if (from === "" || filters.to === "" || from <= filters.to) setFilter({ from });
            }}
          />
        </div>
        <div className="space-y-1">
          <Label htmlFor="margin-to">{T.toLabel}</Label>
          <Input
            id="margin-to"
            type="date"
            className="w-44"
            value={filters.to}
            min={filters.from || undefined}
            onChange={(event) => {
              const to = event.target.value;
              if (to === "" || filters.from === "" || to >= filters.from) setFilter({ to });
            }}
          />
        </div>
        <div className="space-y-1">
          <Label htmlFor="margin-group">{T.groupByLabel}</Label>
          <Select id="margin-group" className="w-40" options={GROUP_OPTIONS} value={groupBy} onChange={(event) => setFilter({ groupBy: event.target.value })} />
        </div>
        <div className="space-y-1">
          <Label htmlFor="margin-sort">{T.sortLabel}</Label>
          <Select id="margin-sort" className="w-48" options={MARGIN_SORTS} value={sort} onChange={(event) => setFilter({ sort: event.target.value })} />
        </div>
        <Button variant="secondary" disabled={!report} onClick={exportCsv}>
          <Download aria-hidden="true" />
          {T.exportCsv}
        </Button>
      </div>
      {state.kind === "loading" && <LoadingState label={T.loadingLabel} />}
      {state.kind === "failed" && <LoadErrorAlert label={T.loadingLabel} />}
      {report && (
        <>
          <div className="grid gap-4 sm:grid-cols-2 lg:grid-cols-4">
            <KpiCard label={T.revenue} value={formatCurrency(report.totals.revenue)} sub={T.revenueSub} />
            <KpiCard label={T.cost} value={formatCurrency(report.totals.cost)} />
            <KpiCard label={T.grossMargin} value={formatCurrency(report.totals.margin)} sub={formatPercent(report.totals.marginPercent)} />
            {report.financeEnabled ? (
              <KpiCard
                label={T.afterFee}
                value={formatCurrency(report.totals.marginAfterFee)}
                sub={T.afterFeeSub(formatPercent(report.totals.marginAfterFeePercent), formatCurrency(report.totals.cardFee))}
              />
            ) : (
              <KpiCard label={T.periodSales} value={formatCurrency(report.revenue)} sub={T.periodSalesSub} />
            )}
          </div>
          <MarginTable report={report} rows={rows} />
          {report.withoutCost.rows.length > 0 && <MarginWithoutCost report={report} />}
          {!report.financeEnabled && <p className="text-sm text-muted">{T.financeOffNote}</p>}
        </>
      )}
    </div>
  );
}
