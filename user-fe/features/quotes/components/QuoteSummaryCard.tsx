"use client";

import type { ReactNode } from "react";
import { formatCurrency, shopToday } from "@/shared/format";
import { Button, Input, Label, MoneyInput, SummaryCard, SummaryRow } from "@/ui";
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

export function QuoteSummaryCard(props: QuoteSummaryCardProps) {
  const { sellerSlot, discount, onDiscountChange, overLimit, validUntil, onValidUntilChange, totals, error, saving, canSubmit, submitLabel } = props;
  return (
    <SummaryCard title={T.summaryCard}>
      {sellerSlot}
      <div className="space-y-1.5">
        <Label htmlFor="quote-discount">{T.discountLabel}</Label>
        <MoneyInput id="quote-discount" value={discount} onValueChange={(next) => onDiscountChange(next ?? 0)} />
        {overLimit && (
          <p role="alert" className="text-sm text-status-rejected">
            {T.overLimit(overLimit.maxDiscountPercent, overLimit.name)}
          </p>
        )}
      </div>
      <div className="space-y-1.5">
        <Label htmlFor="quote-valid-until">{T.validUntil}</Label>
        <Input id="quote-valid-until" type="date" min={shopToday()} value={validUntil} onChange={(event) => onValidUntilChange(event.target.value)} />
      </div>
      <div className="space-y-1 border-t border-border pt-3">
        {totals.labour > 0 && totals.parts > 0 && (
          <>
            <SummaryRow label={T.labour}>{formatCurrency(totals.labour)}</SummaryRow>
            <SummaryRow label={T.parts}>{formatCurrency(totals.parts)}</SummaryRow>
          </>
        )}
        <SummaryRow label={T.subtotal}>{formatCurrency(totals.subtotal)}</SummaryRow>
        <SummaryRow label={T.total} strong>
          {formatCurrency(totals.total)}
        </SummaryRow>
      </div>
      {totals.problem && (
        <p role="alert" className="text-sm text-status-rejected">
          {totals.problem}
        </p>
      )}
      {error && (
        <p role="alert" className="text-sm text-status-rejected">
          {error}
        </p>
      )}
      <Button type="submit" className="w-full" disabled={!canSubmit}>
        {saving ? T.saving : submitLabel}
      </Button>
    </SummaryCard>
  );
}
