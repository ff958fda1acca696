// The month's figures of a store's finance, all summed in centavos: today's balance, what moved in
// the month, what is still to receive and pay, the daily balance, the expenses by category and
// where what entered came from. "Moved in the month" is one set (`monthMovements`), so the totals,
// their breakdowns and the balance series agree after any reversal or cancel.

import { shopDayPlus, shopToday } from "../shop-day.js";
import { balanceOn, countsInBalance, ledgerOf, monthMovements, monthOf, sum, type Ledger } from "./movements.js";
import { sumsUpTo } from "./sums-up-to.js";
import { outstandingCents, type FinanceState, type StubFinanceInstallment, type StubFinanceSetup, type StubFinanceTitle, type StubSettlement } from "./records.js";

export interface StoreFinance {
  setup: StubFinanceSetup;
  finance: FinanceState;
  storeId: string;
}

function lastDayOfMonth(month: string): string {
  const [year, monthNumber] = month.split("-").map(Number) as [number, number];
  return new Date(Date.UTC(year, monthNumber, 0)).toISOString().slice(0, 10);
}

const ledger = (store: StoreFinance): Ledger => ledgerOf(store.finance, store.storeId);

function storeTitles({ finance, storeId }: StoreFinance): StubFinanceTitle[] {
  return finance.titles.filter((title) => title.storeId === storeId);
}

/** Opening balance plus every settlement from the start date up to `day`. */
export function balanceOnCents(store: StoreFinance, day: string): number {
  return balanceOn(ledger(store), store.setup, day);
}

function pendingInstallments(store: StoreFinance) {
  return storeTitles(store).flatMap((title) =>
    title.installments.filter((installment) => outstandingCents(installment) > 0).map((installment) => ({ title, installment, owed: outstandingCents(installment) })),
  );
}

type Pending = ReturnType<typeof pendingInstallments>[number];
const signedOwed = ({ title, owed }: Pending) => (title.direction === "receivable" ? owed : -owed);

/** Pending money due up to `day`, signed: receivables positive, payables negative. */
function pendingUpToCents(pending: Pending[], day: string): number {
  return sum(pending.filter(({ installment }) => installment.dueDate <= day).map(signedOwed));
}

export function monthSummary(store: StoreFinance, month: string, today = shopToday()) {
  const books = ledger(store);
  const moved = monthMovements(books, month);
  const entered = moved.filter((settlement) => settlement.amountCents > 0);
  const left = moved.filter((settlement) => settlement.amountCents < 0);
  const monthEnd = lastDayOfMonth(month);
  const allPending = pendingInstallments(store);
  const pending = allPending.filter(({ installment }) => installment.dueDate <= monthEnd);
  const receivable = pending.filter(({ title }) => title.direction === "receivable");
  const payable = pending.filter(({ title }) => title.direction === "payable");
  const overdueReceivable = receivable.filter(({ installment }) => installment.dueDate < today);
  const weekEnd = shopDayPlus(7);
  const dueThisWeek = allPending.filter(({ installment }) => installment.dueDate >= today && installment.dueDate <= weekEnd);
  const balance = balanceOn(books, store.setup, today);
  const projected = monthEnd < today ? balanceOn(books, store.setup, monthEnd) : balance + pendingUpToCents(allPending, monthEnd);
  return {
    balance,
    projectedEndOfMonth: projected,
    beforeStart: sum(moved.filter((settlement) => !countsInBalance(books, settlement, store.setup.financeStartedAt)).map((settlement) => settlement.amountCents)),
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
  const books = ledger(store);
  const dates = Array.from({ length: Number(lastDayOfMonth(month).slice(8)) }, (_, index) => `${month}-${String(index + 1).padStart(2, "0")}`);
  const todayBalance = balanceOn(books, store.setup, today);
  // Every day's balance and pending money from one pass over each, as balanceOn and pendingUpToCents sum them.
  const counted = books.all.filter((settlement) => countsInBalance(books, settlement, store.setup.financeStartedAt));
  const movedUpTo = sumsUpTo(counted, (settlement) => settlement.settledAt, (settlement) => settlement.amountCents, dates);
  const pendingUpTo = sumsUpTo(pendingInstallments(store), ({ installment }) => installment.dueDate, signedOwed, dates);
  return dates.map((date, index) => {
    const realized = date <= today ? store.setup.openingBalanceCents + movedUpTo[index]! : null;
    const projected = date === today ? todayBalance : date > today ? todayBalance + pendingUpTo[index]! : null;
    return { date, realized, projected };
  });
}

// The title of each settlement, by one map per figure: a year's titles searched once per
// settlement of the month made the figure quadratic.
function titleFinder(store: StoreFinance): (settlement: StubSettlement) => StubFinanceTitle | undefined {
  const byId = new Map(store.finance.titles.map((title) => [title.id, title]));
  return (settlement) => byId.get(settlement.titleId);
}

/** What left in the month by category (a side entry's own, else its title's): the parts of "Saiu no mês". */
export function expensesByCategory(store: StoreFinance, month: string) {
  const byCategory = new Map<string, number>();
  const titleOf = titleFinder(store);
  for (const settlement of monthMovements(ledger(store), month)) {
    if (settlement.amountCents >= 0) continue;
    const categoryId = settlement.categoryId ?? titleOf(settlement)?.categoryId;
    const name = store.finance.categories.find((category) => category.id === categoryId)?.name ?? "Sem categoria";
    byCategory.set(name, (byCategory.get(name) ?? 0) - settlement.amountCents);
  }
  return [...byCategory].map(([categoryName, cents]) => ({ categoryName, cents })).sort((a, b) => b.cents - a.cents || a.categoryName.localeCompare(b.categoryName, "pt-BR"));
}

/** An installment cancelled by the end of `month` (or cancelled with no day known) no longer counts in it. */
const cancelledBy = (installment: StubFinanceInstallment, month: string) =>
  installment.status === "cancelada" && (installment.cancelledOn === undefined || monthOf(installment.cancelledOn) <= month);

// Money a sale receives on the day (cash, Pix, a sale brought into the history); the rest is card money that lands later.
const ON_THE_DAY = new Set(["dinheiro", "pix"]);
const isCardMoney = (installment: StubFinanceInstallment) => installment.expectedMethod !== null && !ON_THE_DAY.has(installment.expectedMethod);

/**
 * What entered in the month = sales − card not yet landed + received from earlier months + other
 * inflows, over the same settlements as "Entrou no mês". Sales are the counter's sales of the
 * month (less those cancelled within it); what of their card money did not come in within the
 * month is the card money still to land. Cash and Pix count as sold as far as they came in: a
 * receipt the shop reversed by hand is money still owed, not card money.
 */
export function reconciliation(store: StoreFinance, month: string) {
  const entered = monthMovements(ledger(store), month).filter((settlement) => settlement.amountCents > 0);
  const main = (settlement: StubSettlement) => settlement.reversesId === null && settlement.parentSettlementId === null && settlement.categoryId === undefined;
  const titleOf = titleFinder(store);
  const competence = (settlement: StubSettlement) => titleOf(settlement)?.date.slice(0, 7);
  const salesReceived = entered.filter((settlement) => main(settlement) && titleOf(settlement)?.saleId !== undefined && competence(settlement) === month);
  const fromEarlier = entered.filter((settlement) => main(settlement) && (competence(settlement) ?? month) < month);
  const salesOfMonth = storeTitles(store)
    .filter((title) => title.saleId !== undefined && monthOf(title.date) === month)
    .flatMap((title) => title.installments.filter((installment) => !cancelledBy(installment, month)));
  const cardIds = new Set(salesOfMonth.filter(isCardMoney).map((installment) => installment.id));
  const cardSold = sum(salesOfMonth.filter(isCardMoney).map((installment) => installment.amountCents));
  const cardReceived = sum(salesReceived.filter((settlement) => cardIds.has(settlement.installmentId)).map((settlement) => settlement.amountCents));
  const receivedCents = sum(salesReceived.map((settlement) => settlement.amountCents));
  const earlierCents = sum(fromEarlier.map((settlement) => settlement.amountCents));
  return {
    salesInMonth: cardSold + receivedCents - cardReceived,
    cardNotYetLanded: cardSold - cardReceived,
    receivedFromEarlierMonths: earlierCents,
    otherInflows: sum(entered.map((settlement) => settlement.amountCents)) - receivedCents - earlierCents,
  };
}
