"use client";

import { useState } from "react";
import { KpiCard } from "@/features/reports";
import { formatCurrency, shopToday } from "@/shared/format";
import { Card, CardContent, DataTable, Input, Label, PageHeader } from "@/ui";
import { useMarginReport } from "../hooks/useMarginReport";
import { MARGIN_TEXTS as T } from "../texts";
import { marginColumns } from "./marginColumns";

// From the first of the current month to today.
export function initialPeriod(today: string = shopToday()): { from: string; to: string } {
  return { from: today.slice(0, 8) + "01", to: today };
}

export function ServiceOrderMarginReportPage() {
  const [period, setPeriod] = useState(initialPeriod);
  const { report, loading, error } = useMarginReport(period.from, period.to);
  const showFigures = report !== null && error === null;

  return (
    <div className="space-y-4">
      <PageHeader title={T.title} subtitle={T.subtitle} />
      <div className="flex flex-wrap items-end gap-3">
        <div className="space-y-1">
          <Label htmlFor="margin-from">{T.from}</Label>
          <Input id="margin-from" type="date" value={period.from} onChange={(event) => setPeriod((p) => ({ ...p, from: event.target.value }))} />
        </div>
        <div className="space-y-1">
          <Label htmlFor="margin-to">{T.to}</Label>
          <Input id="margin-to" type="date" value={period.to} onChange={(event) => setPeriod((p) => ({ ...p, to: event.target.value }))} />
        </div>
      </div>
      {showFigures && (
        <div className="grid gap-4 sm:grid-cols-2 lg:grid-cols-4">
          <KpiCard label={T.revenue} value={formatCurrency(report.totals.revenue)} />
          <KpiCard label={T.partsCost} value={formatCurrency(report.totals.partsCost)} />
          <KpiCard label={T.laborCost} value={formatCurrency(report.totals.laborCost)} />
          <KpiCard label={T.margin} value={formatCurrency(report.totals.margin)} />
        </div>
      )}
      <Card>
        <CardContent className="pt-4">
          <DataTable
            columns={marginColumns}
            rows={report?.lines ?? []}
            getRowKey={(line) => line.id}
            loading={loading}
            error={error !== null}
            errorMessage={error ?? undefined}
            emptyMessage={T.empty}
          />
        </CardContent>
      </Card>
    </div>
  );
}
