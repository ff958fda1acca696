// What each seller earned in a period. A sale's commission is its total times the seller's rate;
// it becomes owed once the sale is paid (a credit-card sale waits for the card company, which
// this stand-in never reports, so it stays awaiting) and a cancelled sale reverses it. The
// balance is today's: everything earned minus everything paid, whatever the period.

import type { StubSale } from "../sales/records.js";
import type { StubState, StubUser } from "../state.js";
import { shopDay, within, type Period } from "../reports/period.js";

const cents = (amount: number) => Math.round(amount * 100);
const AWAITING_METHODS = new Set(["credito", "credito_parcelado"]);

export type CommissionStatus = "aguardando" | "estornada" | "paga";

function statusOf(sale: StubSale): CommissionStatus {
  if (sale.status === "cancelada") return "estornada";
  const methods = sale.payments.length > 0 ? sale.payments.map((payment) => payment.method) : [sale.paymentMethod];
  return methods.some((method) => AWAITING_METHODS.has(method)) ? "aguardando" : "paga";
}

export const sellersOf = (state: StubState, storeId: string) =>
  state.users.filter((user) => user.storeId === storeId && user.isSeller !== false && user.active);

const rateOf = (seller: StubUser) => (typeof seller.commissionPercent === "number" ? seller.commissionPercent : null);

function linesOf(state: StubState, storeId: string, seller: StubUser, period: Period | null) {
  const rate = rateOf(seller);
  return state.sales
    .filter((sale) => sale.storeId === storeId && sale.sellerUserId === seller.id && (period === null || within(period, Date.parse(sale.date))))
    .sort((a, b) => Date.parse(b.date) - Date.parse(a.date))
    .map((sale) => ({
      sale,
      base: cents(sale.total),
      commission: rate === null ? 0 : Math.round((cents(sale.total) * rate) / 100),
      rate,
      status: statusOf(sale),
    }));
}

const paymentsOf = (state: StubState, storeId: string, sellerId: string) =>
  state.commissions.payments.filter((payment) => payment.storeId === storeId && payment.sellerUserId === sellerId);

/** Owed today, in centavos: earned on paid sales minus what was paid out. */
export function balanceOf(state: StubState, storeId: string, seller: StubUser): number {
  const earned = linesOf(state, storeId, seller, null)
    .filter((line) => line.status === "paga")
    .reduce((sum, line) => sum + line.commission, 0);
  return earned - paymentsOf(state, storeId, seller.id).reduce((sum, payment) => sum + payment.amount, 0);
}

const inDays = (period: Period, day: string) => day >= shopDay(period.from) && day <= shopDay(period.to);

function rowOf(state: StubState, storeId: string, seller: StubUser, period: Period) {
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

export function commissionReport(state: StubState, storeId: string, period: Period) {
  const rows = sellersOf(state, storeId).map((seller) => rowOf(state, storeId, seller, period));
  const totals = Object.fromEntries(MEASURES.map((key) => [key, rows.reduce((sum, row) => sum + row[key], 0)]));
  return { rows: rows.map(inReais), totals: inReais(totals) };
}

export function sellerLines(state: StubState, storeId: string, seller: StubUser, period: Period) {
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
