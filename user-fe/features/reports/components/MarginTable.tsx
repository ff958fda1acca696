import { formatCurrency } from "@/shared/format";
import { Card, CardContent, CardDescription, CardHeader, CardTitle, DataTable, type DataTableColumn } from "@/ui";
import type { MarginMeasures, MarginReport, MarginRow } from "../api";
import { MARGIN_GROUP_LABELS, marginRowLabel } from "../margin-rules";
import { formatPercent, formatReportQuantity } from "../rules";
import { MARGIN_TEXTS as T } from "../texts";

function measureCells(m: MarginMeasures, financeEnabled: boolean) {
  return [
    formatCurrency(m.revenue),
    formatCurrency(m.cost),
    formatCurrency(m.margin),
    formatPercent(m.marginPercent),
    ...(financeEnabled ? [formatCurrency(m.cardFee), `${formatCurrency(m.marginAfterFee)} (${formatPercent(m.marginAfterFeePercent)})`] : []),
  ];
}

export function MarginTable({ report, rows }: { report: MarginReport; rows: readonly MarginRow[] }) {
  const groupLabel = MARGIN_GROUP_LABELS[report.groupBy];
  const measureLabels = [T.revenue, T.cost, T.margin, T.marginPercent, ...(report.financeEnabled ? [T.cardFee, T.marginAfterFee] : [])];
  const columns: DataTableColumn<MarginRow>[] = [
    { key: "label", label: groupLabel, render: (row) => marginRowLabel(row, report.groupBy) },
    { key: "quantity", label: T.quantity, align: "right", render: (row) => formatReportQuantity(row.quantity) },
    ...measureLabels.map((label, index) => ({
      key: "m" + index,
      label,
      align: "right" as const,
      render: (row: MarginRow) => measureCells(row, report.financeEnabled)[index],
    })),
  ];
  const footer = (
    <tr className="font-semibold">
      <td className="px-3 py-2">{T.total}</td>
      <td />
      {measureCells(report.totals, report.financeEnabled).map((cell, index) => (
        <td key={index} className="px-3 py-2 text-right">
          {cell}
        </td>
      ))}
    </tr>
  );
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.tableTitle(groupLabel)}</CardTitle>
        {report.financeEnabled && <CardDescription>{T.feeSources[report.feeSource]}</CardDescription>}
      </CardHeader>
      <CardContent>
        <DataTable columns={columns} rows={rows} getRowKey={(row) => row.key} emptyMessage={T.empty} footer={rows.length > 0 ? footer : undefined} />
      </CardContent>
    </Card>
  );
}
