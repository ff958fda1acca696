import Link from "next/link";
import type { ReactNode } from "react";
import { formatCurrency, formatDateTime } from "@/shared/format";
import { routes } from "@/shared/routes";
import { Card, CardContent, CardHeader, CardTitle, StatusBadge } from "@/ui";
import type { ServiceOrder } from "../records";
import { SERVICE_ORDER_TEXTS as T } from "../texts";

function Row({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="flex items-start justify-between gap-3 text-sm">
      <span className="text-muted">{label}</span>
      <span className="text-right">{children}</span>
    </div>
  );
}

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
    <Card>
      <CardHeader>
        <CardTitle>{T.summaryCard}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-4">
        <div className="space-y-2">
          <Row label={T.status}>
            <StatusBadge status={order.status} />
          </Row>
          <Row label={T.quote}>
            <Link href={routes.quotes.detail(order.quoteId)} className="text-primary hover:underline">
              {order.quoteNumber === null ? T.quoteOpen : T.quoteNumber(order.quoteNumber)}
            </Link>
          </Row>
          <Row label={T.customer}>{order.customer?.name ?? T.noCustomer}</Row>
          {order.asset && (
            <Row label={noun}>
              {order.asset.identifier && <span className="font-mono">{order.asset.identifier} </span>}
              {order.asset.description}
            </Row>
          )}
          {order.extraFields
            .filter((field) => field.value.trim() !== "")
            .map((field) => (
              <Row key={field.key} label={field.label}>
                {field.value}
              </Row>
            ))}
          <Row label={T.openedAt}>{formatDateTime(order.openedAt)}</Row>
          {order.deliveredAt && <Row label={T.deliveredAt}>{formatDateTime(order.deliveredAt)}</Row>}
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
      </CardContent>
    </Card>
  );
}
