import Link from "next/link";
import type { ReactNode } from "react";
import { formatCurrency, formatDateOnly } from "@/shared/format";
import type { CompanySettings } from "@/shared/records";
import { routes } from "@/shared/routes";
import { Button, Card, CardContent, CardHeader, CardTitle, StatusBadge } from "@/ui";
import { shownExtraFields } from "@/shared/printing/quote-document/rules";
import { quoteValidUntil, type Quote } from "../../records";
import type { QuoteActions } from "../hooks/useQuoteActions";
import { summaryActions } from "../rules";
import { QUOTE_DETAIL_TEXTS as T } from "../texts";

export interface QuoteSummaryCardProps {
  quote: Quote;
  company: CompanySettings | null;
  serviceOrdersOn: boolean;
  serviceOrderId: string | null;
  actions: QuoteActions;
}

function Row({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="flex justify-between gap-4">
      <dt className="text-muted-fg">{label}</dt>
      <dd className="text-right">{children}</dd>
    </div>
  );
}

export function QuoteSummaryCard({ quote, company, serviceOrdersOn, serviceOrderId, actions }: QuoteSummaryCardProps) {
  const offer = summaryActions(quote, serviceOrdersOn);
  const { busy, ask } = actions;
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.summary}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-4">
        <dl className="space-y-2 text-sm">
          <Row label={T.status}>
            <StatusBadge status={quote.status} />
          </Row>
          <Row label={T.validUntil}>{formatDateOnly(quoteValidUntil(quote))}</Row>
          <Row label={T.operator}>{quote.operator || "—"}</Row>
          <Row label={T.customer}>{quote.customer?.name ?? T.noCustomer}</Row>
          {quote.asset && (
            <Row label={company?.assetConfig?.nounSingular ?? T.assetFallback}>
              {quote.asset.identifier && <span className="font-mono">{quote.asset.identifier}</span>} {quote.asset.description}
            </Row>
          )}
          {shownExtraFields(quote.extraFields).map((field) => (
            <Row key={field.key} label={field.label}>
              {field.value}
            </Row>
          ))}
          <Row label={T.subtotal}>{formatCurrency(quote.subtotal)}</Row>
          <Row label={T.discount}>{formatCurrency(quote.discount)}</Row>
          <Row label={T.total}>
            <strong>{formatCurrency(quote.total)}</strong>
          </Row>
        </dl>
        {serviceOrderId && (
          <Link className="block text-sm text-primary hover:underline" href={routes.serviceOrders.detail(serviceOrderId)}>
            {T.viewServiceOrder}
          </Link>
        )}
        {quote.status === "converted" && quote.convertedSaleId && (
          <Link className="block text-sm text-primary hover:underline" href={routes.sales.detail(quote.convertedSaleId)}>
            {T.viewSale}
          </Link>
        )}
        {actions.error && (
          <p role="alert" className="text-sm text-status-rejected">
            {actions.error}
          </p>
        )}
        <div className="flex flex-col gap-2">
          {offer.send && (
            <Button disabled={busy} onClick={() => ask("send")}>
              {T.send}
            </Button>
          )}
          {offer.approveOrReject && (
            <>
              <Button disabled={busy} onClick={() => ask("approve")}>
                {T.approve}
              </Button>
              <Button variant="ghost" size="sm" disabled={busy} onClick={() => ask("reject")}>
                {T.reject}
              </Button>
            </>
          )}
          {offer.openServiceOrder && (
            <Button disabled={busy} onClick={() => ask("serviceOrder")}>
              {T.openServiceOrder}
            </Button>
          )}
          {offer.convertToSale && (
            <Button variant={offer.convertToSale === "secondary" ? "secondary" : "default"} disabled={busy} onClick={() => ask("convert")}>
              {T.convertToSale}
            </Button>
          )}
          {offer.looseItemNote && <p className="text-sm text-muted-fg">{T.looseItemNote}</p>}
          {offer.reopen && (
            <Button variant="outline" disabled={busy} onClick={() => ask("reopen")}>
              {T.reopen}
            </Button>
          )}
        </div>
      </CardContent>
    </Card>
  );
}
