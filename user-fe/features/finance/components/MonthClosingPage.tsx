"use client";

import { Download, Printer } from "lucide-react";
import { useState } from "react";
import { formatMonthLabel, shopToday } from "@/shared/format";
import { usePrint } from "@/shared/printing/provider";
import { Button, Card, CardContent, LoadErrorAlert, LoadingState, PageHeader } from "@/ui";
import { closingCsvRows } from "../closing-rules";
import { useMonthClosing } from "../hooks/useMonthClosing";
import { CLOSING_TEXTS as T } from "../report-texts";
import { saveFinanceCsv } from "../save-csv";
import { MonthClosingDocument } from "./MonthClosingDocument";
import { MonthClosingTable } from "./MonthClosingTable";
import { MonthNavigator } from "./MonthNavigator";

// What came in and went out in one month, by category, with and without an invoice: read-only,
// saved as CSV or printed on A4 for the accountant.
export function MonthClosingPage() {
  const [month, setMonth] = useState(() => shopToday().slice(0, 7));
  const { state, reload } = useMonthClosing(month);
  const print = usePrint();
  const monthName = formatMonthLabel(month);
  const ready = state.status === "ready" ? state.value : null;

  const saveCsv = () => {
    if (!ready) return;
    saveFinanceCsv(closingCsvRows(ready.rows), T.fileName(ready.month));
  };
  const printClosing = () => {
    if (!ready) return;
    print(<MonthClosingDocument monthName={formatMonthLabel(ready.month)} company={ready.company} rows={ready.rows} generatedOn={shopToday()} />);
  };

  return (
    <div className="flex flex-col gap-6">
      <PageHeader
        title={T.title}
        subtitle={T.subtitle}
        actions={
          <>
            <MonthNavigator month={month} onChange={setMonth} />
            <Button variant="secondary" onClick={saveCsv} disabled={!ready}>
              <Download aria-hidden />
              {T.csv}
            </Button>
            <Button variant="secondary" onClick={printClosing} disabled={!ready}>
              <Printer aria-hidden />
              {T.print}
            </Button>
          </>
        }
      />
      {state.status === "loading" && <LoadingState />}
      {state.status === "error" && <LoadErrorAlert label={T.loadLabel} onRetry={reload} />}
      {ready && (
        <Card>
          <CardContent className="flex flex-col gap-4">
            {ready.rows.length === 0 ? <p className="text-muted">{T.empty(monthName)}</p> : <MonthClosingTable rows={ready.rows} />}
            <p className="text-xs text-muted">{T.managementNote}</p>
          </CardContent>
        </Card>
      )}
    </div>
  );
}
