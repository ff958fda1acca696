"use client";

import { Check, Circle } from "lucide-react";
import { formatCurrency, formatDateOnly, fromCents } from "@/shared/format";
import type { InstallmentPlanRow } from "@/shared/installments";
import { SUMMARY_BOX_TEXTS as T } from "../entry-texts";
import type { EntryMode, ReceiptChoice } from "../entry-rules";
import type { FlowDirection } from "../records";

export interface EntrySummaryProps {
  direction: FlowDirection;
  amountCents: number;
  mode: EntryMode;
  receipt: ReceiptChoice;
  boletoMode: boolean;
  rows: InstallmentPlanRow[];
  partyChosen: boolean;
  categoryName: string | null;
  accountName: string | null;
  frequencyLabel: string;
  customerReady: boolean;
}

const SHOWN_ROWS = 7;

function CheckLine({ done, label, value }: { done: boolean; label: string; value: string }) {
  return (
    <li className="flex items-center gap-2 text-sm">
      {done ? <Check className="size-4 text-status-authorized" aria-hidden /> : <Circle className="size-4 text-muted-foreground [stroke-dasharray:3_3]" aria-hidden />}
      <span className="text-muted-foreground">{label}:</span> <span>{value}</span>
    </li>
  );
}

// The entry as it will be saved, beside the form on large screens.
export function EntrySummary(props: EntrySummaryProps) {
  const { direction, mode, receipt, boletoMode, rows, frequencyLabel } = props;
  const paid = mode !== "repeat" && receipt === "paid";
  const shownRows = paid ? [] : rows;
  const kind =
    mode === "repeat" ? T.repeatKind(direction, frequencyLabel) : paid ? T.paidKind(direction) : boletoMode ? (shownRows.length > 1 ? T.booklet : T.boleto) : T.openKind(direction);
  const date = (text: string) => (text ? formatDateOnly(text) : T.noDate);
  return (
    <aside aria-label={T.heading} className="space-y-3 rounded-lg border p-4 lg:sticky lg:top-4">
      <h3 className="font-medium">{T.heading}</h3>
      <p className="text-2xl font-semibold tabular-nums">{formatCurrency(fromCents(props.amountCents))}</p>
      <p className="text-sm text-muted-foreground">{kind}</p>
      <ul className="space-y-1">
        <CheckLine done={props.partyChosen} label={T.party(direction)} value={props.partyChosen ? T.partyChosen : T.partyNone} />
        <CheckLine done={props.categoryName !== null} label={T.category} value={props.categoryName ?? T.missing} />
        {paid && mode === "once" && <CheckLine done={props.accountName !== null} label={T.account} value={props.accountName ?? T.missing} />}
        {mode !== "repeat" && !paid && shownRows.length > 1 && <CheckLine done label={T.period} value={date(shownRows[0]!.dueDate) + " a " + date(shownRows.at(-1)!.dueDate)} />}
        {mode !== "repeat" && !paid && shownRows.length === 1 && <CheckLine done label={T.due} value={date(shownRows[0]!.dueDate)} />}
      </ul>
      {mode === "installments" && shownRows.length > 0 && (
        <table className="w-full text-sm">
          <tbody>
            {shownRows.slice(0, SHOWN_ROWS).map((row, index) => (
              <tr key={index}>
                <td>{index + 1}</td>
                <td>{date(row.dueDate)}</td>
                <td className="text-right tabular-nums">{formatCurrency(row.amount)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      {mode === "installments" && shownRows.length > SHOWN_ROWS && <p className="text-sm text-muted-foreground">{T.more(shownRows.length - SHOWN_ROWS)}</p>}
      {boletoMode && mode !== "repeat" && (
        <p className="text-sm">{props.customerReady ? (shownRows.length > 1 ? T.readyBooklet(shownRows.length) : T.readySingle) : T.pending}</p>
      )}
    </aside>
  );
}
