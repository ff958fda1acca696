"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import { addDays } from "@/shared/installments";
import { shopToday } from "@/shared/format";
import { financeApi } from "../api";
import { readSummary } from "../money";
import type { BalancePoint, CashReconciliation, CategoryExpense, FinanceInstallment, FinanceSetup, FinanceSummary } from "../records";

export const DUE_SOON_DAYS = 7;
export const DUE_SOON_COUNT = 5;

export interface FinanceMonthData {
  summary: FinanceSummary;
  series: BalancePoint[];
  expenses: CategoryExpense[];
  dueSoon: FinanceInstallment[];
  reconciliation: CashReconciliation;
}

export type FinanceMonthState =
  | { status: "loading" }
  | { status: "error" }
  | { status: "setup"; setup: FinanceSetup }
  | { status: "ready"; setup: FinanceSetup; data: FinanceMonthData };

// One load per month (and per retry or save): the set-up first, then every figure at once. Only
// the latest load may write, so an answer for a month no longer selected is dropped; a later load
// keeps what is shown until its answers arrive.
export function useFinanceMonth(month: string) {
  const [state, setState] = useState<FinanceMonthState>({ status: "loading" });
  const latest = useRef(0);
  const [reloads, setReloads] = useState(0);

  useEffect(() => {
    const ticket = ++latest.current;
    const current = () => ticket === latest.current;
    const timer = setTimeout(async () => {
      setState((shown) => (shown.status === "error" ? { status: "loading" } : shown));
      try {
        const setup = await financeApi.getFinanceSetup();
        if (!current()) return;
        if (!setup.configured) return setState({ status: "setup", setup });
        // The due-soon list is about the days ahead, whichever month is shown.
        const today = shopToday();
        const [summary, series, expenses, reconciliation, dueSoon] = await Promise.all([
          financeApi.getFinanceSummary(month),
          financeApi.getBalanceSeries(month),
          financeApi.getExpensesByCategory(month),
          financeApi.getReconciliation(month),
          financeApi.listInstallments({ dueTo: addDays(today, DUE_SOON_DAYS), pending: true, perPage: DUE_SOON_COUNT }),
        ]);
        if (current()) setState({ status: "ready", setup, data: { summary: readSummary(summary), series, expenses, reconciliation, dueSoon: dueSoon.data } });
      } catch {
        if (current()) setState({ status: "error" });
      }
    }, 0);
    return () => {
      clearTimeout(timer);
      // Leaving or moving on: whatever this load still answers is no longer wanted.
      if (current()) latest.current += 1;
    };
  }, [month, reloads]);

  const reload = useCallback(() => setReloads((count) => count + 1), []);
  return { state, reload };
}
