"use client";

import Link from "next/link";
import { askFinanceSetup, financeApi, financeSeenStarted, readSummary, type FinanceSummary } from "@/features/finance";
import { cn, formatCurrency } from "@/shared/format";
import { routes } from "@/shared/routes";
import { useAuth } from "@/shared/session";
import { FEATURES, useFeatures } from "@/shared/store-context";
import { Card, CardContent, useLatestLoad } from "@/ui";
import { DASHBOARD_TEXTS } from "../texts";

// Today's balance for those who run the money, once their finance is started; a failure hides the line.
export function FinanceBalanceLink() {
  const { isAdminOrManager } = useAuth();
  const { hasFeature } = useFeatures();
  const shown = isAdminOrManager && hasFeature(FEATURES.FINANCE);
  const { state } = useLatestLoad(
    "summary",
    async (): Promise<FinanceSummary | null> => {
      // A store that has not started its finance has no summary to read: asking it anyway would be
      // refused on every sign-in. Once this tab has seen it started, both are asked at once.
      const early = financeSeenStarted() ? financeApi.getFinanceSummary() : null;
      early?.catch(() => undefined);
      const setup = await askFinanceSetup();
      return setup.configured ? readSummary(await (early ?? financeApi.getFinanceSummary())) : null;
    },
    { delay: "now", skip: !shown },
  );
  const summary = state.status === "ready" ? state.value : null;

  if (!shown || summary === null) return null;
  return (
    <Link href={routes.financeiro.resumo} className="block">
      <Card>
        <CardContent className="pt-4 text-sm">
          {DASHBOARD_TEXTS.balanceToday}
          <span className={cn("font-semibold", summary.balance < 0 && "text-status-rejected")}>{formatCurrency(summary.balance)}</span>
          {summary.dueThisWeekCount > 0 && DASHBOARD_TEXTS.dueThisWeek(summary.dueThisWeekCount)}
        </CardContent>
      </Card>
    </Link>
  );
}
