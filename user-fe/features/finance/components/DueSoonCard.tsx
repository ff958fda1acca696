"use client";

import Link from "next/link";
import { formatDateOnly, fromCents } from "@/shared/format";
import { routes } from "@/shared/routes";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui";
import { outstandingCents } from "../money";
import type { FinanceInstallment } from "../records";
import { SUMMARY_TEXTS as T } from "../texts";

const plainAmount = new Intl.NumberFormat("pt-BR", { minimumFractionDigits: 2, maximumFractionDigits: 2 });

export function DueSoonCard({ installments }: { installments: FinanceInstallment[] }) {
  return (
    <Card>
      <CardHeader className="flex flex-row items-center justify-between">
        <CardTitle>{T.dueSoon}</CardTitle>
        <Link className="text-sm text-primary" href={routes.financeiro.contas}>
          {T.seeAll}
        </Link>
      </CardHeader>
      <CardContent>
        {installments.length === 0 ? (
          <p className="text-sm text-muted">{T.nothingDue}</p>
        ) : (
          <ul className="flex flex-col gap-2">
            {installments.map((installment) => (
              <li key={installment.id} className="flex justify-between gap-2 text-sm">
                <span className="line-clamp-2 min-w-0 wrap-anywhere" title={installment.description}>
                  {installment.description}
                  <span className="text-muted">{" · " + (installment.overdue ? T.overdueWord : T.dueWord) + " " + formatDateOnly(installment.dueDate)}</span>
                </span>
                <span className="shrink-0 font-medium tabular-nums">
                  {(installment.direction === "receivable" ? "+" : "−") + plainAmount.format(fromCents(outstandingCents(installment)))}
                </span>
              </li>
            ))}
          </ul>
        )}
      </CardContent>
    </Card>
  );
}
