import { formatCurrency } from "@/shared/format";
import { Card, CardContent, CardDescription, CardHeader, CardTitle, DataTable, type DataTableColumn } from "@/ui";
import type { MarginReport, MarginWithoutCostRow } from "../api";
import { MARGIN_GROUP_LABELS, marginRowLabel } from "../margin-rules";
import { formatReportQuantity } from "../rules";
import { MARGIN_TEXTS as T } from "../texts";

// Sales whose cost was unknown when they were made, kept out of the margin.
export function MarginWithoutCost({ report }: { report: MarginReport }) {
  const columns: DataTableColumn<MarginWithoutCostRow>[] = [
    { key: "label", label: MARGIN_GROUP_LABELS[report.groupBy], render: (row) => marginRowLabel(row, report.groupBy) },
    { key: "quantity", label: T.quantity, align: "right", render: (row) => formatReportQuantity(row.quantity) },
    { key: "revenue", label: T.revenue, align: "right", render: (row) => formatCurrency(row.revenue) },
  ];
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.withoutCostTitle}</CardTitle>
        <CardDescription>{T.withoutCostText(formatCurrency(report.withoutCost.revenue))}</CardDescription>
      </CardHeader>
      <CardContent>
        <DataTable columns={columns} rows={report.withoutCost.rows} getRowKey={(row) => row.key} />
      </CardContent>
    </Card>
  );
}
