"use client";

import type { ReactNode } from "react";
import { formatCurrency, todayDateOnly } from "@/shared/format";
import { Button, Card, CardContent, CardHeader, CardTitle, Input, Label, MoneyInput } from "@/ui";
import type { QuoteTotals } from "../editor-rules";
import { QUOTE_EDITOR_TEXTS as T } from "../editor-texts";

export interface QuoteSummaryCardProps {
  sellerSlot: ReactNode;
  discount: number;
  onDiscountChange: (discount: number) => void;
  overLimit: { maxDiscountPercent: number; name: string } | null;
  validUntil: string;
  onValidUntilChange: (date: string) => void;
  totals: QuoteTotals;
  error: string | null;
  saving: boolean;
  canSubmit: boolean;
  submitLabel: string;
}

function Row({ label, value, strong }: { label: string; value: number; strong?: boolean }) {
  return (
    <div className={`flex items-baseline justify-between ${strong ? "text-xl font-semibold" : "text-sm"}`}>
      <span className={strong ? undefined : "text-muted"}>{label}</span>
      <span className="tabular-nums">{formatCurrency(value)}</span>
    </div>
  );
}

export function QuoteSummaryCard(props: QuoteSummaryCardProps) {
  const { sellerSlot, discount, onDiscountChange, overLimit, validUntil, onValidUntilChange, totals, error, saving, canSubmit, submitLabel } = props;
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.summaryCard}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-4">
        {sellerSlot}
        <div className="space-y-1.5">
          <Label htmlFor="quote-discount">{T.discountLabel}</Label>
          <MoneyInput id="quote-discount" value={discount} onValueChange={onDiscountChange} />
          {overLimit && (
            <p role="alert" className="text-sm text-status-rejected">
              {T.overLimit(overLimit.maxDiscountPercent, overLimit.name)}
            </p>
          )}
        </div>
        <div className="space-y-1.5">
          <Label htmlFor="quote-valid-until">{T.validUntil}</Label>
          <Input id="quote-valid-until" type="date" min={todayDateOnly()} value={validUntil} onChange={(event) => onValidUntilChange(event.target.value)} />
        </div>
        <div className="space-y-1 border-t border-border pt-3">
          {totals.labour > 0 && totals.parts > 0 && (
            <>
              <Row label={T.labour} value={totals.labour} />
              <Row label={T.parts} value={totals.parts} />
            </>
          )}
          <Row label={T.subtotal} value={totals.subtotal} />
          <Row label={T.total} value={totals.total} strong />
        </div>
        {error && (
          <p role="alert" className="text-sm text-status-rejected">
            {error}
          </p>
        )}
        <Button type="submit" className="w-full" disabled={!canSubmit}>
          {saving ? T.saving : submitLabel}
        </Button>
      </CardContent>
    </Card>
  );
}
