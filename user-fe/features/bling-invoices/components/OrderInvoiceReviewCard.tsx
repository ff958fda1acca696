"use client";

import Link from "next/link";
import { formatCurrency } from "@/shared/format";
import { routes } from "@/shared/routes";
import { Button, Card, CardContent, CardHeader, CardTitle, Input, Label } from "@/ui";
import type { OrderInvoice } from "../api";
import { formatLongPrice } from "../format";
import { describeOrderInvoiceStatus, FISCAL_TOTAL_FIELDS } from "../rules";
import { ORDER_INVOICE_TEXTS as T } from "../texts";

export interface OrderInvoiceReviewCardProps {
  invoice: OrderInvoice;
  canCharge: boolean;
  busy: boolean;
  recoveryId: string;
  onRecoveryId: (text: string) => void;
  onSync: () => void;
  onReview: () => void;
}

export function OrderInvoiceReviewCard({ invoice, canCharge, busy, recoveryId, onRecoveryId, onSync, onReview }: OrderInvoiceReviewCardProps) {
  const { document } = invoice;
  return (
    <Card>
      <CardHeader>
        <CardTitle>{invoice.stage === "draft" ? T.draftHeading : T.statusHeading}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-3 text-sm">
        <p>{T.statusLine(describeOrderInvoiceStatus(invoice), document?.number ?? null, document?.series ?? null)}</p>
        {document && <p className="font-medium">{T.fiscalTotal(formatCurrency(document.total))}</p>}
        {invoice.priceAdjustments.length > 0 && (
          <section aria-label={T.adjustmentsTitle} className="space-y-1 rounded-md border border-status-pending/40 bg-status-pending-bg p-3">
            <h3 className="font-medium">{T.adjustmentsTitle}</h3>
            {invoice.priceAdjustments.map((row) => (
              <p key={row.code}>
                {T.adjustment(row.code, formatLongPrice(row.previewUnitPrice), formatLongPrice(row.blingUnitPrice), formatCurrency(row.previewTotal), formatCurrency(row.blingTotal), formatCurrency(row.difference))}
              </p>
            ))}
            <p>{T.adjustmentsNote}</p>
          </section>
        )}
        {document && (
          <section aria-label={T.fiscalValues} className="space-y-2">
            <h3 className="font-medium">{T.fiscalValues}</h3>
            <dl className="grid gap-x-6 gap-y-1 sm:grid-cols-2">
              {FISCAL_TOTAL_FIELDS.map(({ key, label }) => {
                const value = document.fiscalTotals[key];
                return (
                  <div key={key} className="flex justify-between gap-3">
                    <dt className="text-muted">{label}</dt>
                    <dd className="tabular-nums">{value === null || value === undefined ? T.notInformed : formatCurrency(value)}</dd>
                  </div>
                );
              })}
            </dl>
            <p className="text-xs text-muted">
              {document.fiscalTotals.source === "xml" ? T.fromXml : T.fromApi} {T.taxesNote}
            </p>
          </section>
        )}
        {document?.key && (
          <div className="flex flex-wrap items-center gap-3">
            <span className="font-mono text-xs">{T.key(document.key)}</span>
            {canCharge && (
              <Button asChild variant="secondary" size="sm">
                <Link href={`${routes.financeiro.cobrarNf}?nf=${encodeURIComponent(document.key)}`}>{T.charge}</Link>
              </Button>
            )}
          </div>
        )}
        {invoice.message && <p role="status">{invoice.message}</p>}
        {!document && invoice.stage !== "failed" && (
          <div className="max-w-xs space-y-1">
            <Label htmlFor="oi-recovery">{T.recoveryId}</Label>
            <Input id="oi-recovery" inputMode="numeric" value={recoveryId} onChange={(event) => onRecoveryId(event.target.value.replace(/\D/g, ""))} />
          </div>
        )}
        <div className="flex flex-wrap gap-2">
          <Button type="button" variant="secondary" disabled={busy} onClick={onSync}>
            {T.sync}
          </Button>
          {invoice.stage === "draft" && (
            <Button type="button" disabled={busy} onClick={onReview}>
              {T.review}
            </Button>
          )}
        </div>
      </CardContent>
    </Card>
  );
}
