import type { ReactNode } from "react";
import { formatCurrency, formatDateTime } from "@/shared/format";
import { StatusBadge, SummaryCard, SummaryRow } from "@/ui";
import { SALE_PAGE_TEXTS as T } from "../page-texts";
import type { SaleDetail } from "@/shared/records/sale";

// The sale's own figures; the blocks of its documents and actions come in as children, in order.
export function SaleSummaryCard({ sale, children }: { sale: SaleDetail; children: ReactNode }) {
  return (
    <SummaryCard title={T.summaryCard}>
      <div className="space-y-2">
        <SummaryRow label={T.status}>
          <StatusBadge status={sale.status} />
        </SummaryRow>
        <SummaryRow label={T.dateTime}>{formatDateTime(sale.date)}</SummaryRow>
        <SummaryRow label={T.operator}>{sale.operator || T.none}</SummaryRow>
        <SummaryRow label={T.customer}>{sale.customerId ? T.linkedCustomer : T.noCustomer}</SummaryRow>
        <SummaryRow label={T.subtotal}>{formatCurrency(sale.subtotal)}</SummaryRow>
        <SummaryRow label={T.discount}>{formatCurrency(sale.discount)}</SummaryRow>
        <SummaryRow label={T.total}>
          <strong>{formatCurrency(sale.total)}</strong>
        </SummaryRow>
      </div>
      {children}
    </SummaryCard>
  );
}
