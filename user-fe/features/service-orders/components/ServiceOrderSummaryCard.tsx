import Link from "next/link";
import type { ReactNode } from "react";
import { formatCurrency, formatDateTime } from "@/shared/format";
import { routes } from "@/shared/routes";
import { StatusBadge, SummaryCard, SummaryRow } from "@/ui";
import type { ServiceOrder } from "../records";
import { SERVICE_ORDER_TEXTS as T } from "../texts";

export interface ServiceOrderSummaryCardProps {
  order: ServiceOrder;
  noun: string;
  nfseEnabled: boolean;
  pageError: string | null;
  // The actions block, when the order has one.
  children?: ReactNode;
}

export function ServiceOrderSummaryCard({ order, noun, nfseEnabled, pageError, children }: ServiceOrderSummaryCardProps) {
  return (
    <SummaryCard title={T.summaryCard}>
      <div className="space-y-2">
        <SummaryRow label={T.status}>
          <StatusBadge status={order.status} />
        </SummaryRow>
        <SummaryRow label={T.quote}>
          <Link href={routes.quotes.detail(order.quoteId)} className="text-primary hover:underline">
            {order.quoteNumber === null ? T.quoteOpen : T.quoteNumber(order.quoteNumber)}
          </Link>
        </SummaryRow>
        <SummaryRow label={T.customer}>{order.customer?.name ?? T.noCustomer}</SummaryRow>
        {order.asset && (
          <SummaryRow label={noun}>
            {order.asset.identifier && <span className="font-mono">{order.asset.identifier} </span>}
            {order.asset.description}
          </SummaryRow>
        )}
        {order.extraFields
          .filter((field) => field.value.trim() !== "")
          .map((field) => (
            <SummaryRow key={field.key} label={field.label}>
              {field.value}
            </SummaryRow>
          ))}
        <SummaryRow label={T.openedAt}>{formatDateTime(order.openedAt)}</SummaryRow>
        {order.deliveredAt && <SummaryRow label={T.deliveredAt}>{formatDateTime(order.deliveredAt)}</SummaryRow>}
      </div>
      <div className="border-t border-border pt-3">
        <p className="text-xs text-muted">{T.totalToCharge}</p>
        <p className="text-2xl font-semibold tabular-nums">{formatCurrency(order.total)}</p>
      </div>
      {pageError && (
        <p role="alert" className="text-sm text-status-rejected">
          {pageError}
        </p>
      )}
      {order.saleId && (
        <Link href={routes.sales.detail(order.saleId)} className="block text-sm font-medium text-primary hover:underline">
          {nfseEnabled ? T.seeSaleNfse : T.seeSale}
        </Link>
      )}
      {children}
    </SummaryCard>
  );
}
