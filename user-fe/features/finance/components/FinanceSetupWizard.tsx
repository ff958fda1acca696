"use client";

import { useState } from "react";
import { formatCurrency } from "@/shared/format";
import { Button, Card, CardContent, CardHeader, CardTitle, MoneyTextInput } from "@/ui";
import { financeApi } from "../api";
import { OPENING_BALANCE_RULES, readOpeningBalance } from "../money";
import type { FinanceSetup } from "../records";
import { SETUP_TEXTS as T } from "../texts";

export interface FinanceSetupWizardProps {
  setup: FinanceSetup;
  onStarted: () => void;
}

const FIELD_ID = "finance-opening-balance";

// The first use: the opening balance (a debt may be typed with a minus) and whether the last three
// months of sales enter the history.
export function FinanceSetupWizard({ setup, onStarted }: FinanceSetupWizardProps) {
  const [typed, setTyped] = useState("");
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const salesCount = setup.backfill.salesCount;

  const start = async (backfillSales: boolean) => {
    const read = readOpeningBalance(typed);
    if ("problem" in read) return setError(read.problem);
    const openingBalance = read.amount;
    setSaving(true);
    setError(null);
    try {
      await financeApi.startFinance({ openingBalance, backfillSales });
      onStarted();
    } catch {
      setError(T.startFailed);
    } finally {
      setSaving(false);
    }
  };

  return (
    <Card className="max-w-xl">
      <CardHeader>
        <CardTitle>{T.heading}</CardTitle>
      </CardHeader>
      <CardContent className="flex flex-col gap-4">
        <div className="flex flex-col gap-1">
          <label htmlFor={FIELD_ID} className="text-sm font-medium">
            {T.balanceField}
          </label>
          <div className="flex items-center gap-2">
            <span aria-hidden>R$</span>
            <MoneyTextInput id={FIELD_ID} {...OPENING_BALANCE_RULES} autoFocus value={typed} onValueChange={setTyped} className="max-w-48" />
          </div>
          <p className="text-xs text-muted">{T.balanceNote}</p>
        </div>
        {salesCount > 0 ? (
          <div className="flex flex-col gap-2">
            <p className="text-sm">{T.salesFound(salesCount, formatCurrency(setup.backfill.salesTotal))}</p>
            <div className="flex flex-wrap gap-2">
              <Button disabled={saving} onClick={() => start(true)}>{T.backfill}</Button>
              <Button variant="secondary" disabled={saving} onClick={() => start(false)}>{T.fromZero}</Button>
            </div>
            <p className="text-xs text-muted">{T.backfillNote}</p>
          </div>
        ) : (
          <Button className="self-start" disabled={saving} onClick={() => start(false)}>{T.start}</Button>
        )}
        {error && <p role="alert" className="text-sm text-status-rejected">{error}</p>}
        <p className="text-xs text-muted">{T.outflowsNote}</p>
      </CardContent>
    </Card>
  );
}
