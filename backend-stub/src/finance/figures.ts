// The month's figures of a store's finance, all summed in centavos: today's balance, what moved in
// the month, what is still to receive and pay, the daily balance and the expenses by category.

import { shopDayPlus, shopToday } from "../shop-day.js";
import { outstandingCents, type FinanceState, type StubFinanceSetup, type StubFinanceTitle, type StubSettlement } from "./records.js";

export interface StoreFinance {
  setup: StubFinanceSetup;
  finance: FinanceState;
  storeId: string;
}

const monthOf = (date: string) => date.slice(0, 7);
const sum = (values: number[]) => values.reduce((total, value) => total + value, 0);

export function lastDayOfMonth(month: string): string {
  const [year, monthNumber] = month.split("-").map(Number) as [number, number];
  return new Date(Date.UTC(year, monthNumber, 0)).toISOString().slice(0, 10);
}

function storeSettlements({ finance, storeId }: StoreFinance) {
  return finance.settlements.filter((settlement) => settlement.storeId === storeId);
}

/** Settlements that still count as money that moved: neither a reversal nor reversed by one. */
function standing(settlements: StubSettlement[], all: StubSettlement[]): StubSettlement[] {
  const reversed = new Set(all.map((settlement) => settlement.reversesId).filter((id) => id !== null));
  return settlements.filter((settlement) => settlement.reversesId === null && !reversed.has(settlement.id));
}

function storeTitles({ finance, storeId }: StoreFinance): StubFinanceTitle[] {
  return finance.titles.filter((title) => title.storeId === storeId);
}

/** Opening balance plus every settlement from the start date up to `day`. */
export function balanceOnCents(store: StoreFinance, day: string): number {
  const moved = storeSettlements(store).filter((settlement) => settlement.settledAt >= store.setup.financeStartedAt && settlement.settledAt <= day);
  return store.setup.openingBalanceCents + sum(moved.map((settlement) => settlement.amountCents));
}

export function pendingInstallments(store: StoreFinance) {
  return storeTitles(store).flatMap((title) =>
    title.installments.filter((installment) => outstandingCents(installment) > 0).map((installment) => ({ title, installment, owed: outstandingCents(installment) })),
  );
}

/** Pending money due up to `day`, signed: receivables positive, payables negative. */
function pendingUpToCents(store: StoreFinance, day: string): number {
  return sum(pendingInstallments(store).filter(({ installment }) => installment.dueDate <= day).map(({ title, owed }) => (title.direction === "receivable" ? owed : -owed)));
}

export function monthSummary(store: StoreFinance, month: string, today = shopToday()) {
  const inMonth = storeSettlements(store).filter((settlement) => monthOf(settlement.settledAt) === month);
  const counted = inMonth.filter((settlement) => settlement.settledAt >= store.setup.financeStartedAt);
  const moved = standing(inMonth, storeSettlements(store));
  const entered = moved.filter((settlement) => settlement.amountCents > 0);
  const left = moved.filter((settlement) => settlement.amountCents < 0);
  const monthEnd = lastDayOfMonth(month);
  const pending = pendingInstallments(store).filter(({ installment }) => installment.dueDate <= monthEnd);
  const receivable = pending.filter(({ title }) => title.direction === "receivable");
  const payable = pending.filter(({ title }) => title.direction === "payable");
  const overdueReceivable = receivable.filter(({ installment }) => installment.dueDate < today);
  const weekEnd = shopDayPlus(7);
  const dueThisWeek = pendingInstallments(store).filter(({ installment }) => installment.dueDate >= today && installment.dueDate <= weekEnd);
  const balance = balanceOnCents(store, today);
  const projected = monthEnd < today ? balanceOnCents(store, monthEnd) : balance + pendingUpToCents(store, monthEnd);
  return {
    balance,
    projectedEndOfMonth: projected,
    beforeStart: sum(inMonth.filter((settlement) => !counted.includes(settlement)).map((settlement) => settlement.amountCents)),
    inMonth: sum(entered.map((settlement) => settlement.amountCents)),
    inMonthCount: entered.length,
    outMonth: -sum(left.map((settlement) => settlement.amountCents)),
    outMonthCount: left.length,
    toReceive: sum(receivable.map(({ owed }) => owed)),
    toPay: sum(payable.map(({ owed }) => owed)),
    receivableOverdueCount: overdueReceivable.length,
    receivableOverdueAmount: sum(overdueReceivable.map(({ owed }) => owed)),
    payableDueThisWeekCount: dueThisWeek.filter(({ title }) => title.direction === "payable").length,
    dueThisWeekCount: dueThisWeek.length,
  };
}

/**
 * One point per day: realized up to today, projected from today on; today has both, equal, so the
 * lines meet. A later day adds what is still pending up to it, overdue included.
 */
export function balanceSeries(store: StoreFinance, month: string, today = shopToday()) {
  const days = Number(lastDayOfMonth(month).slice(8));
  const todayBalance = balanceOnCents(store, today);
  return Array.from({ length: days }, (_, index) => {
    const date = `${month}-${String(index + 1).padStart(2, "0")}`;
    const realized = date <= today ? balanceOnCents(store, date) : null;
    const projected = date === today ? todayBalance : date > today ? todayBalance + pendingUpToCents(store, date) : null;
    return { date, realized, projected };
  });
}

export function expensesByCategory(store: StoreFinance, month: string) {
  const byCategory = new Map<string, number>();
  for (const settlement of standing(storeSettlements(store), storeSettlements(store))) {
    if (monthOf(settlement.settledAt) !== month || settlement.amountCents >= 0) continue;
    const title = store.finance.titles.find((candidate) => candidate.id === settlement.titleId);
    const categoryId = settlement.categoryId ?? title?.categoryId;
    const name = store.finance.categories.find((category) => category.id === categoryId)?.name ?? "Sem categoria";
    byCategory.set(name, (byCategory.get(name) ?? 0) - settlement.amountCents);
  }
  return [...byCategory].map(([categoryName, cents]) => ({ categoryName, cents })).sort((a, b) => b.cents - a.cents);
}

/** What entered in the month = sales − card not yet landed + received from earlier months + other inflows. */
export function reconciliation(store: StoreFinance, month: string, salesCategoryId: string) {
  const entered = storeSettlements(store).filter((settlement) => monthOf(settlement.settledAt) === month && settlement.amountCents > 0);
  const fromEarlier = entered.filter((settlement) => {
    const title = store.finance.titles.find((candidate) => candidate.id === settlement.titleId);
    return title !== undefined && monthOf(title.date) < month;
  });
  const sales = entered.filter((settlement) => !fromEarlier.includes(settlement) && store.finance.titles.find((candidate) => candidate.id === settlement.titleId)?.categoryId === salesCategoryId);
  const salesInMonthCents = sum(sales.map((settlement) => settlement.amountCents));
  const enteredCents = sum(entered.map((settlement) => settlement.amountCents));
  const earlierCents = sum(fromEarlier.map((settlement) => settlement.amountCents));
  return {
    salesInMonth: salesInMonthCents,
    cardNotYetLanded: 0,
    receivedFromEarlierMonths: earlierCents,
    otherInflows: enteredCents - salesInMonthCents - earlierCents,
  };
}
