"use client";

import Link from "next/link";
import { buildQuery } from "@/shared/api";
import { cn, formatCurrency, formatDateOnly, formatMonthLabel } from "@/shared/format";
import { routes } from "@/shared/routes";
import { Card, CardContent } from "@/ui";
import type { FinanceSetup, FinanceSummary } from "../records";
import { balanceVerdict, beforeStartNote } from "../summary-rules";
import { SUMMARY_TEXTS as T } from "../texts";

export interface BalanceCardProps {
  summary: FinanceSummary;
  setup: FinanceSetup;
  month: string;
  today: string;
}

export function BalanceCard({ summary, setup, month, today }: BalanceCardProps) {
  const monthName = formatMonthLabel(month);
  const verdict = balanceVerdict(summary);
  const before = beforeStartNote(summary.beforeStart, setup.financeStartedAt);
  const negative = verdict.kind === "red";
  return (
    <Card>
      <CardContent className="flex flex-col gap-2 pt-6">
        <p className="text-sm text-muted">
          {T.balanceToday} · {formatDateOnly(today)}
        </p>
        <p aria-label={T.balanceTodayAria(formatCurrency(summary.balance))} className={cn("text-3xl font-semibold", negative && "text-status-rejected")}>
          {formatCurrency(summary.balance)}
        </p>
        {verdict.kind === "red" && <p className="text-sm text-status-rejected">{T.inTheRed}</p>}
        {verdict.kind === "short" && (
          <p role="status" className="text-sm text-status-pending">
            {T.closesShort(monthName, formatCurrency(verdict.missing))}
            {verdict.overdue !== null && (
              <>
                {T.overdueToReceive(formatCurrency(verdict.overdue))}
                <Link className="underline" href={routes.financeiro.contas + buildQuery({ chip: "Vencidos" })}>
                  {T.seeOverdue}
                </Link>
              </>
            )}
          </p>
        )}
        {verdict.kind === "fine" && <p className="text-sm">{T.closesWith(monthName, formatCurrency(verdict.projected))}</p>}
        {before && setup.financeStartedAt && (
          <p className="text-xs text-muted">{T.beforeStart(formatCurrency(before.amount), before.entered, formatDateOnly(setup.financeStartedAt))}</p>
        )}
      </CardContent>
    </Card>
  );
}
