"use client";

import { addDays } from "@/shared/installments";
import { shopToday } from "@/shared/format";
import { useLatestLoad } from "@/ui";
import { financeApi } from "../api";
import { readSummary } from "../money";
import type { BalancePoint, CashReconciliation, CategoryExpense, FinanceInstallment, FinanceSetup, FinanceSummary } from "../records";

const DUE_SOON_DAYS = 7;
const DUE_SOON_COUNT = 5;

interface FinanceMonthData {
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

type Loaded = { setup: FinanceSetup; data: FinanceMonthData | null };

async function loadMonth(month: string): Promise<Loaded> {
  // Every figure is asked beside the set-up, not after it: the set-up only decides whether they
  // are shown, and before the finance starts the back-end refuses them, which is then no error.
  // The due-soon list is about the days ahead, whichever month is shown.
  const today = shopToday();
  const setupAnswer = financeApi.getFinanceSetup();
  const figures = Promise.all([
    financeApi.getFinanceSummary(month),
    financeApi.getBalanceSeries(month),
    financeApi.getExpensesByCategory(month),
    financeApi.getReconciliation(month),
    financeApi.listInstallments({ dueTo: addDays(today, DUE_SOON_DAYS), pending: true, perPage: DUE_SOON_COUNT }),
  ]);
  // Read only when the finance has started: until then a refusal must not count as unhandled.
  figures.catch(() => undefined);
  const setup = await setupAnswer;
  if (!setup.configured) return { setup, data: null };
  const [summary, series, expenses, reconciliation, dueSoon] = await figures;
  return { setup, data: { summary: readSummary(summary), series, expenses, reconciliation, dueSoon: dueSoon.data } };
}

// One load per month (and per retry or save): the set-up and every figure at once. Only
// the latest load may write, so an answer for a month no longer selected is dropped; a later load
// keeps what is shown until its answers arrive.
export function useFinanceMonth(month: string): { state: FinanceMonthState; reload: () => void } {
  const { state, reload } = useLatestLoad(month, () => loadMonth(month), { keepShown: true });
  // Never skipped, so never idle.
  if (state.status !== "ready") return { state: state.status === "error" ? state : { status: "loading" }, reload };
  const { setup, data } = state.value;
  return { state: data === null ? { status: "setup", setup } : { status: "ready", setup, data }, reload };
}
