"use client";

import { addDays } from "@/shared/installments";
import { shopToday } from "@/shared/format";
import { useLatestLoad } from "@/ui";
import { financeApi } from "../api";
import { readSummary } from "../money";
import { askFinanceSetup, financeSeenStarted } from "../started";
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
  // The due-soon list is about the days ahead, whichever month is shown.
  const today = shopToday();
  const askFigures = () =>
    Promise.all([
      financeApi.getFinanceSummary(month),
      financeApi.getBalanceSeries(month),
      financeApi.getExpensesByCategory(month),
      financeApi.getReconciliation(month),
      financeApi.listInstallments({ dueTo: addDays(today, DUE_SOON_DAYS), pending: true, perPage: DUE_SOON_COUNT }),
    ]);
  // Once this tab has seen the finance started, the figures are asked beside the set-up; before,
  // after it, as the back-end refuses them until the finance starts.
  const early = financeSeenStarted() ? askFigures() : null;
  // Read only when the set-up still says started: otherwise their refusal is no error.
  early?.catch(() => undefined);
  const setup = await askFinanceSetup();
  if (!setup.configured) return { setup, data: null };
  const [summary, series, expenses, reconciliation, dueSoon] = await (early ?? askFigures());
  return { setup, data: { summary: readSummary(summary), series, expenses, reconciliation, dueSoon: dueSoon.data } };
}

// One load per month (and per retry or save): the set-up and every figure. Only
// the latest load may write, so an answer for a month no longer selected is dropped; a later load
// keeps what is shown until its answers arrive.
export function useFinanceMonth(month: string): { state: FinanceMonthState; reload: () => void } {
  const { state, reload } = useLatestLoad(month, () => loadMonth(month), { keepShown: true });
  // Never skipped, so never idle.
  if (state.status !== "ready") return { state: state.status === "error" ? state : { status: "loading" }, reload };
  const { setup, data } = state.value;
  return { state: data === null ? { status: "setup", setup } : { status: "ready", setup, data }, reload };
}
