// What each seller earned in a period. A sale's commission is its total times the seller's rate;
// it becomes owed once the sale is paid: cash and Pix at once, card money when it lands. Finance
// is the book of that: with the store's finance started, a sale is paid when every instalment of
// its receivable is (a card instalment lands its settlement days later; a receipt reversed by
// hand makes it wait again); a sale finance never booked is paid once the card company's days
// have passed. A cancelled sale reverses the commission in the month of the cancellation: a sale
// of November cancelled in December still earned in November's report and is reversed in
// December's. What was paid is what finance still books as paid: a payment whose expense was
// cancelled or whose settlement was reversed there no longer counts here. The balance is today's:
// everything earned minus everything paid, whatever the period.

import type { StubSale } from "../sales/records.js";
import type { StubUser, Customer } from "../records.js";
import { shopDay, within, type Period } from "../reports/period.js";
import { catchUpFinance } from "../finance/catch-up.js";
import { termsOf } from "../finance/payment-terms.js";
import type { FinanceState } from "../finance/records.js";
import type { CommissionsState } from "./records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { users: StubUser[]; customers: Customer[]; sales: StubSale[]; finance: FinanceState; commissions: CommissionsState };

const cents = (amount: number) => Math.round(amount * 100);
const ON_THE_DAY = new Set(["dinheiro", "pix"]);
const DAY_MS = 86_400_000;
const addDays = (day: string, days: number) => new Date(Date.parse(day + "T00:00:00Z") + days * DAY_MS).toISOString().slice(0, 10);

/** What the report reads besides the state: the shop's today, and each sale's receivable in finance. */
interface Books {
  today: string;
  receivables: Map<string, FinanceState["titles"][number]>;
}

/** Brings the store's finance up to date (card money that landed) and indexes the sales' receivables. */
function booksOf(state: State, storeId: string, today: string): Books {
  catchUpFinance(state, storeId, today);
  const receivables = new Map(state.finance.titles.filter((title) => title.storeId === storeId && title.saleId !== undefined).map((title) => [title.saleId!, title]));
  return { today, receivables };
}

/** The sale's money is in: finance's receivable fully landed, or, without one, the card company's days passed. */
function moneyIn(state: State, books: Books, sale: StubSale): boolean {
  const title = books.receivables.get(sale.id);
  if (title) return title.installments.every((installment) => installment.status === "cancelada" || installment.status === "paga");
  const payments = sale.payments.length > 0 ? sale.payments : [{ method: sale.paymentMethod, installments: 1 }];
  const terms = termsOf(state.finance, sale.storeId);
  return payments.every((payment) => {
    if (ON_THE_DAY.has(payment.method)) return true;
    const days = terms.find((term) => term.method === payment.method)?.settlementDays ?? 0;
    const last = payment.method === "credito_parcelado" ? Math.max(1, payment.installments ?? 1) - 1 : 0;
    return addDays(shopDay(Date.parse(sale.date)), days + 30 * last) <= books.today;
  });
}

type CommissionStatus = "aguardando" | "estornada" | "paga";

// A cancelled sale that does not say when (a seeded one) counts as cancelled when it was made.
const cancelledAt = (sale: StubSale) => (sale.status === "cancelada" ? Date.parse(sale.cancelledAt ?? sale.date) : null);

/** The sale's state as a report up to `until` sees its cancel (null: as it is now); its money as it is today. */
function statusOf(state: State, books: Books, sale: StubSale, until: number | null): CommissionStatus {
  const cancelled = cancelledAt(sale);
  if (cancelled !== null && (until === null || cancelled <= until)) return "estornada";
  return moneyIn(state, books, sale) ? "paga" : "aguardando";
}

export const sellersOf = (state: State, storeId: string) =>
  state.users.filter((user) => user.storeId === storeId && user.isSeller !== false && user.active);

const rateOf = (seller: StubUser) => (typeof seller.commissionPercent === "number" ? seller.commissionPercent : null);

function linesOf(state: State, books: Books, storeId: string, seller: StubUser, period: Period | null) {
  const rate = rateOf(seller);
  // A sale belongs to the period it was made in and, once cancelled, to the one its reversal falls in.
  const inPeriod = (sale: StubSale) => {
    if (period === null) return true;
    const cancelled = cancelledAt(sale);
    return within(period, Date.parse(sale.date)) || (cancelled !== null && within(period, cancelled));
  };
  return state.sales
    .filter((sale) => sale.storeId === storeId && sale.sellerUserId === seller.id && inPeriod(sale))
    .sort((a, b) => Date.parse(b.date) - Date.parse(a.date))
    .map((sale) => ({
      sale,
      base: cents(sale.total),
      commission: rate === null ? 0 : Math.round((cents(sale.total) * rate) / 100),
      rate,
      status: statusOf(state, books, sale, period === null ? null : period.to),
    }));
}

/** Of a payment, the centavos its expense still has paid in finance. */
function paidInFinance(state: State, expenseId: string, amount: number): number {
  const expense = state.finance.titles.find((title) => title.id === expenseId);
  if (!expense) return 0;
  return Math.min(amount, expense.installments.reduce((sum, installment) => sum + (installment.status === "cancelada" ? 0 : installment.paidCents), 0));
}

/** The seller's payments, each with what finance still counts of it; those it counts nothing of left out. */
const paymentsOf = (state: State, storeId: string, sellerId: string) =>
  state.commissions.payments
    .filter((payment) => payment.storeId === storeId && payment.sellerUserId === sellerId)
    .map((payment) => ({ ...payment, amount: paidInFinance(state, payment.expenseId, payment.amount) }))
    .filter((payment) => payment.amount > 0);

/** Owed today, in centavos: earned on paid sales minus what was paid out. */
export function balanceOf(state: State, storeId: string, seller: StubUser, today: string): number {
  return balanceIn(state, booksOf(state, storeId, today), storeId, seller);
}

function balanceIn(state: State, books: Books, storeId: string, seller: StubUser): number {
  const earned = linesOf(state, books, storeId, seller, null)
    .filter((line) => line.status === "paga")
    .reduce((sum, line) => sum + line.commission, 0);
  return earned - paymentsOf(state, storeId, seller.id).reduce((sum, payment) => sum + payment.amount, 0);
}

const inDays = (period: Period, day: string) => day >= shopDay(period.from) && day <= shopDay(period.to);

function rowOf(state: State, books: Books, storeId: string, seller: StubUser, period: Period) {
  const lines = linesOf(state, books, storeId, seller, period);
  const sum = (pick: (line: (typeof lines)[number]) => number) => lines.reduce((total, line) => total + pick(line), 0);
  const paid = paymentsOf(state, storeId, seller.id)
    .filter((payment) => inDays(period, payment.paidAt))
    .reduce((total, payment) => total + payment.amount, 0);
  return {
    sellerUserId: seller.id,
    sellerName: seller.name,
    sales: lines.filter((line) => line.status !== "estornada").length,
    base: sum((line) => (line.status === "estornada" ? 0 : line.base)),
    commission: sum((line) => (line.status === "estornada" ? 0 : line.commission)),
    awaiting: sum((line) => (line.status === "aguardando" ? line.commission : 0)),
    reversed: sum((line) => (line.status === "estornada" ? line.commission : 0)),
    paid,
    balance: balanceIn(state, books, storeId, seller),
  };
}

const MEASURES = ["sales", "base", "commission", "awaiting", "reversed", "paid", "balance"] as const;
const MONEY = new Set(["base", "commission", "awaiting", "reversed", "paid", "balance"]);

function inReais<T extends Record<string, unknown>>(row: T): T {
  return Object.fromEntries(Object.entries(row).map(([key, value]) => [key, MONEY.has(key) ? (value as number) / 100 : value])) as T;
}

export function commissionReport(state: State, storeId: string, period: Period, today: string) {
  return reportIn(state, booksOf(state, storeId, today), storeId, period);
}

function reportIn(state: State, books: Books, storeId: string, period: Period) {
  const rows = sellersOf(state, storeId).map((seller) => rowOf(state, books, storeId, seller, period));
  const totals = Object.fromEntries(MEASURES.map((key) => [key, rows.reduce((sum, row) => sum + row[key], 0)]));
  return { rows: rows.map(inReais), totals: inReais(totals) };
}

export function sellerLines(state: State, storeId: string, seller: StubUser, period: Period, today: string) {
  const books = booksOf(state, storeId, today);
  return {
    ...reportIn(state, books, storeId, period),
    lines: linesOf(state, books, storeId, seller, period).map((line) => ({
      saleId: line.sale.id,
      date: line.sale.date,
      nfceNumber: line.sale.nfceNumber,
      customerName: line.sale.customerId ? (state.customers.find((c) => c.id === line.sale.customerId)?.name ?? null) : null,
      total: line.base / 100,
      commissionPercent: line.rate,
      commissionAmount: line.commission / 100,
      status: line.status,
    })),
    payments: paymentsOf(state, storeId, seller.id)
      .filter((payment) => inDays(period, payment.paidAt))
      .map((payment) => ({ id: payment.id, paidAt: payment.paidAt, amount: payment.amount / 100 })),
  };
}
