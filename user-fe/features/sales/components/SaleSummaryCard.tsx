import type { ReactNode } from "react";
import { formatCurrency, formatDateTime } from "@/shared/format";
import { Card, CardContent, CardHeader, CardTitle, StatusBadge } from "@/ui";
import { SALE_PAGE_TEXTS as T } from "../page-texts";
import type { SaleDetail } from "../types";

function Row({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="flex items-center justify-between gap-3 text-sm">
      <span className="text-muted">{label}</span>
      <span>{children}</span>
    </div>
  );
}

// The sale's own figures; the blocks of its documents and actions come in as children, in order.
export function SaleSummaryCard({ sale, children }: { sale: SaleDetail; children: ReactNode }) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.summaryCard}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-4">
        <div className="space-y-2">
          <Row label={T.status}>
            <StatusBadge status={sale.status} />
          </Row>
          <Row label={T.dateTime}>{formatDateTime(sale.date)}</Row>
          <Row label={T.operator}>{sale.operator || T.none}</Row>
          <Row label={T.customer}>{sale.customerId ? T.linkedCustomer : T.noCustomer}</Row>
          <Row label={T.subtotal}>{formatCurrency(sale.subtotal)}</Row>
          <Row label={T.discount}>{formatCurrency(sale.discount)}</Row>
          <Row label={T.total}>
            <strong>{formatCurrency(sale.total)}</strong>
          </Row>
        </div>
        {children}
      </CardContent>
    </Card>
  );
}
