import { formatQuantity } from "@/features/products";
import { formatCurrency } from "@/shared/format";
import { Card, CardContent, CardHeader, CardTitle, DataTable, type DataTableColumn } from "@/ui";
import { lineTotal } from "@/shared/printing/quote-document/rules";
import type { QuoteItem } from "../../records";
import { QUOTE_DETAIL_TEXTS as T } from "../texts";

const columns: readonly DataTableColumn<QuoteItem>[] = [
  {
    key: "product",
    label: T.itemColumn,
    render: (line) => (
      <div>
        <div>{line.productName}</div>
        {line.details && <div className="text-sm text-muted">{line.details}</div>}
      </div>
    ),
  },
  { key: "quantity", label: T.quantity, align: "right", render: (line) => formatQuantity(line.quantity) },
  { key: "unitPrice", label: T.unitPrice, align: "right", render: (line) => formatCurrency(line.unitPrice) },
  { key: "total", label: T.total, align: "right", render: (line) => formatCurrency(lineTotal(line)) },
];

export function QuoteItemsCard({ items }: { items: QuoteItem[] }) {
  const sorted = [...items].sort((a, b) => a.position - b.position);
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.items}</CardTitle>
      </CardHeader>
      <CardContent>
        <DataTable columns={columns} rows={sorted} getRowKey={(line) => line.id} emptyMessage={T.noItems} />
      </CardContent>
    </Card>
  );
}
