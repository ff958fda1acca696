import Link from "next/link";
import { formatCurrency } from "@/shared/format";
import type { AssetConfig } from "@/shared/records";
import { routes } from "@/shared/routes";
import { Card, CardContent, CardHeader, CardTitle, DataTable, StatusBadge, type DataTableColumn } from "@/ui";
import { saleColumns } from "@/shared/sales";
import type { Sale } from "@/shared/records";
import type { CustomerQuote } from "../api";
import { quoteDate } from "../detail-rules";
import { assetLabel } from "../rules";
import { CUSTOMER_TEXTS as T } from "../texts";

function quoteColumns(assetConfig: AssetConfig | null): DataTableColumn<CustomerQuote>[] {
  const columns: (DataTableColumn<CustomerQuote> | null)[] = [
    { key: "number", label: T.quoteNumber, render: (q) => <Link href={routes.quotes.detail(q.id)} className="font-mono hover:underline">{q.number}</Link> },
    { key: "createdAt", label: T.quoteDate, render: (q) => quoteDate(q.createdAt) },
    assetConfig && { key: "asset", label: assetConfig.nounSingular, render: (q) => (q.asset ? assetLabel(q.asset) : T.none) },
    { key: "total", label: T.quoteTotal, align: "right", render: (q) => formatCurrency(q.total) },
    { key: "status", label: T.quoteStatus, render: (q) => <StatusBadge status={q.status} /> },
  ];
  return columns.filter((column): column is DataTableColumn<CustomerQuote> => Boolean(column));
}

const SALE_COLUMNS: DataTableColumn<Sale>[] = [saleColumns.numberLink, saleColumns.date, saleColumns.total, saleColumns.status];
const SALE_COLUMNS_WITH_NFCE: DataTableColumn<Sale>[] = [...SALE_COLUMNS, saleColumns.nfce];

export function CustomerQuotesCard({ quotes, assetConfig }: { quotes: CustomerQuote[]; assetConfig: AssetConfig | null }) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.quotesCard}</CardTitle>
      </CardHeader>
      <CardContent>
        <DataTable columns={quoteColumns(assetConfig)} rows={quotes} getRowKey={(q) => q.id} emptyMessage={T.noQuotes} />
      </CardContent>
    </Card>
  );
}

// The NFC-e column only where the store issues NFC-e.
export function CustomerSalesCard({ sales, showsNfce }: { sales: Sale[]; showsNfce: boolean }) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.salesCard}</CardTitle>
      </CardHeader>
      <CardContent>
        <DataTable columns={showsNfce ? SALE_COLUMNS_WITH_NFCE : SALE_COLUMNS} rows={sales} getRowKey={(s) => s.id} emptyMessage={T.noSales} />
      </CardContent>
    </Card>
  );
}
