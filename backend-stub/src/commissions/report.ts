// What each seller earned in a period. A sale's commission is its total times the seller's rate;
// it becomes owed once the sale is paid (a card sale, debit or credit, waits for the card company,
// which this stand-in never reports, so it stays awaiting) and a cancelled sale reverses it in the
// month of the cancellation: a sale of November cancelled in December still earned in November's
// report and is reversed in December's. The balance is today's: everything earned minus
// everything paid, whatever the period.

import type { StubSale } from "../sales/records.js";
import type { StubUser, Customer } from "../records.js";
import { shopDay, within, type Period } from "../reports/period.js";
import type { CommissionsState } from "./records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { users: StubUser[]; customers: Customer[]; sales: StubSale[]; commissions: CommissionsState };

const cents = (amount: number) => Math.round(amount * 100);
const AWAITING_METHODS = new Set(["debito", "credito", "credito_parcelado", "cartao"]);

type CommissionStatus = "aguardando" | "estornada" | "paga";

// A cancelled sale that does not say when (a seeded one) counts as cancelled when it was made.
const cancelledAt = (sale: StubSale) => (sale.status === "cancelada" ? Date.parse(sale.cancelledAt ?? sale.date) : null);

/** The sale's state as a report up to `until` sees it (null: as it is now). */
function statusOf(sale: StubSale, until: number | null): CommissionStatus {
  const cancelled = cancelledAt(sale);
  if (cancelled !== null && (until === null || cancelled <= until)) return "estornada";
  const methods = sale.payments.length > 0 ? sale.payments.map((payment) => payment.method) : [sale.paymentMethod];
  return methods.some((method) => AWAITING_METHODS.has(method)) ? "aguardando" : "paga";
}

export const sellersOf = (state: State, storeId: string) =>
  state.users.filter((user) => user.storeId === storeId && user.isSeller !== false && user.active);

const rateOf = (seller: StubUser) => (typeof seller.commissionPercent === "number" ? seller.commissionPercent : null);

function linesOf(state: State, storeId: string, seller: StubUser, period: Period | null) {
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
      status: statusOf(sale, period === null ? null : period.to),
    }));
}

const paymentsOf = (state: State, storeId: string, sellerId: string) =>
  state.commissions.payments.filter((payment) => payment.storeId === storeId && payment.sellerUserId === sellerId);

/** Owed today, in centavos: earned on paid sales minus what was paid out. */
export function balanceOf(state: State, storeId: string, seller: StubUser): number {
  const earned = linesOf(state, storeId, seller, null)
    .filter((line) => line.status === "paga")
    .reduce((sum, line) => sum + line.commission, 0);
  return earned - paymentsOf(state, storeId, seller.id).reduce((sum, payment) => sum + payment.amount, 0);
}

const inDays = (period: Period, day: string) => day >= shopDay(period.from) && day <= shopDay(period.to);

function rowOf(state: State, storeId: string, seller: StubUser, period: Period) {
  const lines = linesOf(state, storeId, seller, period);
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
    balance: balanceOf(state, storeId, seller),
  };
}

const MEASURES = ["sales", "base", "commission", "awaiting", "reversed", "paid", "balance"] as const;
const MONEY = new Set(["base", "commission", "awaiting", "reversed", "paid", "balance"]);

function inReais<T extends Record<string, unknown>>(row: T): T {
  return Object.fromEntries(Object.entries(row).map(([key, value]) => [key, MONEY.has(key) ? (value as number) / 100 : value])) as T;
}

export function commissionReport(state: State, storeId: string, period: Period) {
  const rows = sellersOf(state, storeId).map((seller) => rowOf(state, storeId, seller, period));
  const totals = Object.fromEntries(MEASURES.map((key) => [key, rows.reduce((sum, row) => sum + row[key], 0)]));
  return { rows: rows.map(inReais), totals: inReais(totals) };
}

export function sellerLines(state: State, storeId: string, seller: StubUser, period: Period) {
  return {
    ...commissionReport(state, storeId, period),
    lines: linesOf(state, storeId, seller, period).map((line) => ({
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
