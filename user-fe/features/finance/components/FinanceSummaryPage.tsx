"use client";

import { useState } from "react";
import { TitleBoletosDialog } from "@/features/billing";
import { useFeatures } from "@/shared/store-context";
import { formatMonthLabel, shopToday } from "@/shared/format";
import { Button, Card, CardContent, CardHeader, CardTitle, LoadErrorAlert, LoadingState, PageHeader } from "@/ui";
import { useFinanceMonth } from "../hooks/useFinanceMonth";
import { ENTRY_TEXTS } from "../entry-texts";
import type { FlowDirection } from "../records";
import { SUMMARY_TEXTS as T } from "../texts";
import { BalanceCard } from "./BalanceCard";
import { BalanceChart, BalanceLegend } from "./BalanceChart";
import { DueSoonCard } from "./DueSoonCard";
import { ExpensesCard } from "./ExpensesCard";
import { FinanceEntryDialog } from "./FinanceEntryDialog";
import { FinanceSetupWizard } from "./FinanceSetupWizard";
import { MonthNavigator } from "./MonthNavigator";
import { MonthTotals } from "./MonthTotals";

// The entry to the shop's finance: the set-up on first use, then one month at a time.
export function FinanceSummaryPage() {
  const [month, setMonth] = useState(() => shopToday().slice(0, 7));
  const { state, reload } = useFinanceMonth(month);
  const monthName = formatMonthLabel(month);
  const { hasFeature } = useFeatures();
  const [entryDirection, setEntryDirection] = useState<FlowDirection | null>(null);
  const [reviewedTitle, setReviewedTitle] = useState<string | null>(null);

  return (
    <div className="flex flex-col gap-6">
      <PageHeader title={T.title} subtitle={T.subtitle} actions={
          state.status === "ready" && (
            <div className="flex flex-wrap items-center gap-2">
              <MonthNavigator month={month} onChange={setMonth} />
              <Button onClick={() => setEntryDirection("in")}>{ENTRY_TEXTS.title("in")}</Button>
              <Button variant="outline" onClick={() => setEntryDirection("out")}>{ENTRY_TEXTS.title("out")}</Button>
            </div>
          )
        }
      />
      {state.status === "loading" && <LoadingState />}
      {state.status === "error" && <LoadErrorAlert label={T.loadLabel} onRetry={reload} />}
      {state.status === "setup" && <FinanceSetupWizard setup={state.setup} onStarted={reload} />}
      {state.status === "ready" && (
        <>
          <BalanceCard summary={state.data.summary} setup={state.setup} month={month} today={shopToday()} />
          <MonthTotals summary={state.data.summary} reconciliation={state.data.reconciliation} />
          <Card>
            <CardHeader className="flex flex-row flex-wrap items-center justify-between gap-2">
              <CardTitle>{T.chartTitle(monthName)}</CardTitle>
              <BalanceLegend />
            </CardHeader>
            <CardContent>
              <BalanceChart data={state.data.series} hideLegend caption={T.chartCaption(monthName)} />
            </CardContent>
          </Card>
          <div className="grid gap-4 lg:grid-cols-2">
            <DueSoonCard installments={state.data.dueSoon} />
            <ExpensesCard expenses={state.data.expenses} />
          </div>
        </>
      )}
      {/* One dialog per direction, each mounted while closed, so each keeps what was typed in it. */}
      {(["in", "out"] as const).map((direction) => (
        <FinanceEntryDialog
          key={direction}
          open={entryDirection === direction}
          direction={direction}
          onClose={() => setEntryDirection(null)}
          onSaved={reload}
          onReviewBoletos={hasFeature("billing") ? setReviewedTitle : undefined}
        />
      ))}
      {reviewedTitle !== null && <TitleBoletosDialog titleId={reviewedTitle} onClose={() => setReviewedTitle(null)} onChanged={reload} />}
    </div>
  );
}
