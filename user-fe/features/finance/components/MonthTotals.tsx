"use client";

import { useState } from "react";
import { formatCurrency, fromCents, toCents } from "@/shared/format";
import { Button, Card, CardContent } from "@/ui";
import type { CashReconciliation, FinanceSummary } from "../records";
import { SUMMARY_TEXTS as T } from "../texts";

export interface MonthTotalsProps {
  summary: FinanceSummary;
  reconciliation: CashReconciliation | null;
}

function Total({ label, value, below, children }: { label: string; value: number; below: string; children?: React.ReactNode }) {
  return (
    <Card>
      <CardContent className="flex flex-col gap-1 pt-6">
        <p className="text-sm text-muted">{label}</p>
        <p className="text-xl font-semibold">{formatCurrency(value)}</p>
        <p className="text-xs text-muted">{below}</p>
        {children}
      </CardContent>
    </Card>
  );
}

export function MonthTotals({ summary, reconciliation }: MonthTotalsProps) {
  const [open, setOpen] = useState(false);
  const overdue = summary.receivableOverdueCount;
  const dueThisWeek = summary.payableDueThisWeekCount;
  return (
    <div className="grid gap-4 sm:grid-cols-2 lg:grid-cols-4">
      <Total label={T.inMonth} value={summary.inMonth} below={T.entries(summary.inMonthCount)}>
        {reconciliation && (
          <>
            <Button variant="link" size="sm" aria-expanded={open} className="self-start" onClick={() => setOpen((value) => !value)}>
              {T.whereFrom}
            </Button>
            {open && (
              <dl className="mt-1 flex flex-col gap-1 text-xs">
                <Row label={T.salesInMonth} value={reconciliation.salesInMonth} />
                <Row label={T.cardNotYetLanded} value={fromCents(-toCents(reconciliation.cardNotYetLanded))} />
                <Row label={T.fromEarlierMonths} value={reconciliation.receivedFromEarlierMonths} />
                <Row label={T.otherInflows} value={reconciliation.otherInflows} />
                <div className="border-t border-border pt-1 font-medium">
                  <Row label={T.reallyEntered} value={summary.inMonth} />
                </div>
                <p className="text-muted">{T.cardNote}</p>
              </dl>
            )}
          </>
        )}
      </Total>
      <Total label={T.outMonth} value={summary.outMonth} below={T.entries(summary.outMonthCount)} />
      <Total label={T.toReceive} value={summary.toReceive} below={overdue > 0 ? T.overdue(overdue) : T.onTime} />
      <Total label={T.toPay} value={summary.toPay} below={dueThisWeek > 0 ? T.dueThisWeek(dueThisWeek) : T.nothingThisWeek} />
    </div>
  );
}

function Row({ label, value }: { label: string; value: number }) {
  return (
    <div className="flex justify-between gap-2">
      <dt>{label}</dt>
      <dd>{formatCurrency(value)}</dd>
    </div>
  );
}
