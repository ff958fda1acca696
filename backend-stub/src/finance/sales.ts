// Counter sales in finance. Every sale made after the finance started becomes a receivable of the
// "Vendas" category dated on the sale's day, one installment per payment: cash and Pix are
// received on that day; card money stays to receive until it lands, the method's settlement days
// later (each instalment of a parcelled credit a month after the one before), and then enters
// less the card fee, booked as an expense of its own. A cancelled sale takes its money back out on
// the day it was cancelled and its open card money is cancelled. Money that belongs to a day of a
// closed month is booked on today instead.

import { shopToday } from "../shop-day.js";
import type { StubSale } from "../sales/records.js";
import { isClosedMonth, openDayFor } from "./closed-months.js";
import { shareCents } from "./money.js";
import { termsOf } from "./payment-terms.js";
import type { FinanceState, StubFinanceInstallment, StubFinanceTitle } from "./records.js";
import { activeSettlements, bookReversal, bookSideEntry, CARD_FEE_CATEGORY_ID, settleInstallment } from "./settlements.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { sales: StubSale[]; finance: FinanceState };

const SALES_CATEGORY_ID = "cat-in-sales";
const SALE_CANCELLED_REASON = "Venda cancelada";
const ON_THE_DAY = new Set(["dinheiro", "pix"]);
const DAY_MS = 86_400_000;

type Books = { finance: FinanceState; storeId: string };

const cents = (amount: number) => Math.round(amount * 100);
// The number the receipt and the sale page know a sale by: its id's last eight characters, in capitals.
const saleNumber = (sale: StubSale) => "#" + sale.id.slice(-8).toUpperCase();
const saleDay = (sale: StubSale) => shopToday(new Date(sale.date));
const addDays = (day: string, days: number) => new Date(Date.parse(day + "T00:00:00Z") + days * DAY_MS).toISOString().slice(0, 10);
const earlier = (a: string, b: string) => (a < b ? a : b);

/** Cash goes to the store's drawer; Pix and card money to the bank (the drawer when there is none). */
function accountFor(store: Books, method: string | null): string | null {
  const active = store.finance.cashAccounts.filter((account) => account.storeId === store.storeId && account.active);
  const drawer = active.find((account) => account.systemKey === "caixa");
  const bank = active.find((account) => account.systemKey === null);
  return ((method === "dinheiro" ? drawer : (bank ?? drawer)) ?? active[0])?.id ?? null;
}

/** The payments net of change: what was paid above the total (cash first, as change is) was handed back. */
function netPayments(sale: StubSale): { method: string; cents: number; installments: number }[] {
  const lines = (sale.payments.length > 0 ? sale.payments : [{ method: sale.paymentMethod, amount: sale.total }]).map((payment) => ({
    method: payment.method, cents: cents(payment.amount), installments: payment.method === "credito_parcelado" ? (payment.installments ?? 1) : 1,
  }));
  let change = lines.reduce((total, line) => total + line.cents, 0) - cents(sale.total);
  const order = [...lines.filter((line) => line.method === "dinheiro"), ...lines.filter((line) => line.method !== "dinheiro").reverse()];
  for (const line of order) {
    const taken = Math.min(change, line.cents);
    line.cents -= taken;
    change -= taken;
  }
  return lines.filter((line) => line.cents > 0);
}

function saleTitle(store: Books, sale: StubSale, day: string, installments: StubFinanceInstallment[]): StubFinanceTitle {
  const invoiced = sale.nfceNumber !== null && sale.status !== "rejeitada";
  return {
    id: `tit-${sale.id}`, storeId: store.storeId, customerId: sale.customerId, description: `Venda ${saleNumber(sale)}`, direction: "receivable", categoryId: SALES_CATEGORY_ID, date: day,
    partyType: sale.customerId ? "customer" : "none", supplierId: null, documentType: invoiced ? "nota_fiscal" : null, monthlyInterestPercent: null, latePenaltyPercent: null,
    installments, saleId: sale.id,
  };
}

const isBooked = (finance: FinanceState, saleId: string) => finance.titles.some((title) => title.saleId === saleId);

export interface SaleBooking {
  /** The day the sale's money was booked on. */
  day: string;
  /** The sale's own day is in a closed month, so its money went to `day` instead. */
  closedMonth: boolean;
}

/** Books a sale once, when the store's finance is started; answers where it went, or null when it was not booked now. */
export function bookSale(state: State, sale: StubSale, today = shopToday()): SaleBooking | null {
  if (!state.finance.setups.some((setup) => setup.storeId === sale.storeId) || isBooked(state.finance, sale.id)) return null;
  return bookNewSale(state, sale, today);
}

// A sale of a store whose finance has started, known to have no title yet.
function bookNewSale(state: State, sale: StubSale, today: string): SaleBooking | null {
  const store: Books = { finance: state.finance, storeId: sale.storeId };
  const own = earlier(saleDay(sale), today);
  const day = openDayFor(store, own, today);
  const terms = termsOf(state.finance, sale.storeId);
  const installments: StubFinanceInstallment[] = [];
  for (const payment of netPayments(sale)) {
    const days = terms.find((term) => term.method === payment.method)?.settlementDays ?? 0;
    const base = Math.floor(payment.cents / payment.installments);
    for (let k = 0; k < payment.installments; k += 1) {
      const amount = base + (k < payment.cents - base * payment.installments ? 1 : 0);
      const dueDate = ON_THE_DAY.has(payment.method) ? day : addDays(day, days + 30 * k);
      installments.push({ id: `tit-${sale.id}-${installments.length + 1}`, number: installments.length + 1, dueDate, amountCents: amount, status: "aberta", paidCents: 0, expectedMethod: payment.method, cancelReason: null });
    }
  }
  if (installments.length === 0) return null;
  const title = saleTitle(store, sale, day, installments);
  state.finance.titles.push(title);
  for (const installment of installments) {
    if (!ON_THE_DAY.has(installment.expectedMethod!)) continue;
    const account = accountFor(store, installment.expectedMethod);
    if (account) settleInstallment(store, title, installment, installment.amountCents, day, account, installment.expectedMethod);
  }
  return { day, closedMonth: day !== own && isClosedMonth(store, own) };
}

/** A sale of the months before the start, brought into the history as received on its own day. */
export function bookBackfilledSale(state: State, sale: StubSale): void {
  const store: Books = { finance: state.finance, storeId: sale.storeId };
  const account = accountFor(store, "dinheiro");
  if (isBooked(state.finance, sale.id) || account === null) return;
  const day = saleDay(sale);
  const installment: StubFinanceInstallment = { id: `tit-${sale.id}-1`, number: 1, dueDate: day, amountCents: cents(sale.total), status: "aberta", paidCents: 0, expectedMethod: null, cancelReason: null };
  const title = saleTitle(store, sale, day, [installment]);
  state.finance.titles.push(title);
  // History, even when sold on the start's own day: the opening balance already holds that money.
  settleInstallment(store, title, installment, installment.amountCents, day, account, sale.paymentMethod).history = true;
}

/** A cancelled sale: what it received leaves on the day of the cancel, and what was still to land is cancelled. */
function takeBack(store: Books, title: StubFinanceTitle, sale: StubSale, today: string): void {
  const cancelled = earlier(shopToday(new Date(sale.cancelledAt ?? sale.date)), today);
  const day = openDayFor(store, cancelled < title.date ? title.date : cancelled, today);
  for (const settlement of activeSettlements(store, title.id).filter((candidate) => candidate.parentSettlementId === null)) bookReversal(store, settlement, SALE_CANCELLED_REASON, day);
  for (const installment of title.installments) {
    if (installment.status === "cancelada") continue;
    Object.assign(installment, { status: "cancelada", cancelReason: SALE_CANCELLED_REASON, cancelledOn: day });
  }
}

/**
 * Card money whose day has come enters on that day, less the method's card fee. Only once: an
 * instalment that already had a settlement (landed, or settled by hand, and maybe reversed since)
 * is left to the shop.
 */
// `touched`: the title's instalments that some settlement already moved.
function land(store: Books, title: StubFinanceTitle, today: string, touched: ReadonlySet<string>): void {
  const terms = termsOf(store.finance, store.storeId);
  for (const installment of title.installments) {
    const method = installment.expectedMethod;
    const owed = installment.amountCents - installment.paidCents;
    if (installment.status !== "aberta" || method === null || ON_THE_DAY.has(method) || installment.dueDate > today || owed <= 0 || touched.has(installment.id)) continue;
    const account = accountFor(store, method);
    if (account === null) continue;
    const main = settleInstallment(store, title, installment, owed, openDayFor(store, installment.dueDate, today), account, method);
    const fee = shareCents(owed, terms.find((term) => term.method === method)?.feePercent ?? null);
    if (fee > 0) bookSideEntry(store, main, CARD_FEE_CATEGORY_ID, -fee);
  }
}

/** Brings a store's sales up to date in finance: new sales booked, cancelled ones taken back, landed card money in. Idempotent. */
export function catchUpSales(state: State, storeId: string, today = shopToday()): void {
  const setup = state.finance.setups.find((candidate) => candidate.storeId === storeId);
  if (!setup) return;
  const store: Books = { finance: state.finance, storeId };
  const skipped = new Set([...(setup.preStartSaleIds ?? []), ...state.finance.titles.flatMap((title) => (title.saleId === undefined ? [] : [title.saleId]))]);
  const sales = state.sales.filter((sale) => sale.storeId === storeId);
  // A set-up that did not record the sales it found counts those dated before its start as found.
  const found = (sale: StubSale) => skipped.has(sale.id) || (setup.preStartSaleIds === undefined && saleDay(sale) < setup.financeStartedAt);
  // Each sale once, and none of them with a title yet: looking for its title among every title
  // (as bookSale does) made a year's first catch-up quadratic.
  for (const sale of sales) if (!found(sale)) bookNewSale(state, sale, today);
  const byId = new Map(sales.map((sale) => [sale.id, sale]));
  // Read once: a title's settlements change only while that title is taken back or landed, so the
  // instalments each one had touched are known before the loop (per title, a year's settlements
  // were read again for each of its sales).
  const touchedByTitle = new Map<string, Set<string>>();
  for (const { titleId, installmentId } of state.finance.settlements) {
    const touched = touchedByTitle.get(titleId) ?? new Set<string>();
    touched.add(installmentId);
    touchedByTitle.set(titleId, touched);
  }
  for (const title of state.finance.titles) {
    if (title.storeId !== storeId || title.saleId === undefined) continue;
    const sale = byId.get(title.saleId);
    if (sale?.status === "cancelada" && title.installments.some((installment) => installment.status !== "cancelada")) takeBack(store, title, sale, today);
    else land(store, title, today, touchedByTitle.get(title.id) ?? new Set());
  }
}
