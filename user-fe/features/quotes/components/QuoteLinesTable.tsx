"use client";

import { Trash2 } from "lucide-react";
import { formatCurrency } from "@/shared/format";
import { Input, MoneyInput, QuantityInput, UI_TEXTS } from "@/ui";
import { DETAILS_MAX_LENGTH, lineTotal, type EditorLine } from "../editor-rules";

// A line past the largest amount has no total to show; the summary says why it cannot be saved.
const formatLineTotal = (total: number | null) => (total === null ? "—" : formatCurrency(total));
import { QUOTE_EDITOR_TEXTS as T } from "../editor-texts";
import { ITEM_KIND_LABELS, ItemKind } from "../records";

export interface QuoteLinesTableProps {
  lines: EditorLine[];
  onChange: (uid: string, changes: Partial<EditorLine>) => void;
  onRemove: (uid: string) => void;
}

const MIN_LINE_QUANTITY = 0.001;

export function QuoteLinesTable({ lines, onChange, onRemove }: QuoteLinesTableProps) {
  if (lines.length === 0) return <p className="py-6 text-center text-sm text-muted">{T.noLines}</p>;
  return (
    <div className="overflow-x-auto">
      <table className="w-full text-sm">
        <thead>
          <tr className="border-b border-border text-left text-xs text-muted">
            <th className="py-2 pr-2 font-medium">{T.columns.kind}</th>
            <th className="py-2 pr-2 font-medium">{T.columns.product}</th>
            <th className="py-2 pr-2 font-medium">{T.columns.details}</th>
            <th className="w-24 py-2 pr-2 font-medium">{T.columns.quantity}</th>
            <th className="w-32 py-2 pr-2 font-medium">{T.columns.unit}</th>
            <th className="py-2 pr-2 text-right font-medium">{T.columns.total}</th>
            <th className="w-10 py-2"><span className="sr-only">{UI_TEXTS.actionsColumn}</span></th>
          </tr>
        </thead>
        <tbody>
          {lines.map((line, index) => {
            const n = index + 1;
            return (
              <tr key={line.uid} className="border-b border-border align-top last:border-0">
                <td className="py-2 pr-2">
                  <span>{ITEM_KIND_LABELS[line.kind]}</span>
                  {line.productId === undefined && <span className="block text-xs text-muted">{T.noCatalogue}</span>}
                </td>
                <td className="py-2 pr-2 font-medium">{line.description}</td>
                <td className="py-2 pr-2">
                  {line.kind === ItemKind.SERVICE ? (
                    <Input
                      aria-label={T.lineDetails(n)}
                      maxLength={DETAILS_MAX_LENGTH}
                      placeholder={T.detailsPlaceholder}
                      value={line.details}
                      onChange={(event) => onChange(line.uid, { details: event.target.value.slice(0, DETAILS_MAX_LENGTH) })}
                    />
                  ) : (
                    <span className="text-muted">{T.noDetails}</span>
                  )}
                </td>
                <td className="py-2 pr-2">
                  <QuantityInput aria-label={T.lineQuantity(n)} min={MIN_LINE_QUANTITY} value={line.quantity} onValueChange={(quantity = Number.NaN) => onChange(line.uid, { quantity })} />
                </td>
                <td className="py-2 pr-2">
                  <MoneyInput aria-label={T.lineUnitPrice(n)} value={line.unitPrice} onValueChange={(unitPrice = 0) => onChange(line.uid, { unitPrice })} />
                </td>
                <td className="py-2 pr-2 text-right tabular-nums">{formatLineTotal(lineTotal(line))}</td>
                <td className="py-2 text-right">
                  <button type="button" aria-label={T.removeLine(n)} title={T.removeLine(n)} onClick={() => onRemove(line.uid)} className="text-muted hover:text-status-rejected">
                    <Trash2 aria-hidden="true" className="size-4" />
                  </button>
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
