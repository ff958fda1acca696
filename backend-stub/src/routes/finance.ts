// The finance resource: the set-up, the month's summary figures, cash accounts, categories, the
// installment list and the creation of entries. Calls are the store manager's (admin and manager)
// and need the store's "finance" feature; an entry honours its `idempotencyKey`, so a retry after a
// lost answer books it once, and a corrected entry under a new key books the correction.

import type { Guard, RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { requireRole } from "../guards.js";
import { idempotent } from "../idempotency.js";
import { paginate, readPaging, type Paging } from "../paging.js";
import { isRealDay } from "../dates.js";
import { shopDayPlus, shopToday } from "../shop-day.js";
import { json, noContent } from "../reply.js";
import { balanceSeries, expensesByCategory, monthSummary, reconciliation, type StoreFinance } from "../finance/figures.js";
import { installmentStatus, outstandingCents, type StubFinanceInstallment, type StubFinanceTitle } from "../finance/records.js";
import { catchUpFinanceWhenChanged } from "../finance/catch-up-when-changed.js";
import { bookBackfilledSale } from "../finance/sales.js";
import { centsOf, lateChargeCents, reais } from "../finance/money.js";
import { createEntry } from "../finance/entries.js";
import { createSettlement, reverseSettlement } from "../finance/settlements.js";
import { cancelTitle, deleteTitle, getTitle, titleRemoval } from "../finance/removal.js";
import { previewStartDate, setStartDate } from "../finance/start-date.js";
import { paymentTermsAnswer, savePaymentTerm } from "../finance/payment-terms.js";
import { suggestDescriptions } from "../finance/descriptions.js";
import { createRecurrence, listRecurrences, moveRecurrence, updateRecurrence } from "../finance/recurrences.js";
import { bodyOf } from "../fields.js";

export const FINANCE_OFF_MESSAGE = "O Financeiro não está habilitado nesta loja.";
export const NOT_STARTED_MESSAGE = "O Financeiro ainda não foi iniciado.";
const ALREADY_STARTED_MESSAGE = "O Financeiro já foi iniciado.";
const BACKFILL_DAYS = 92;

const financeOn: Guard = (ctx) => {
  const flag = ctx.store?.features?.find((feature) => feature.featureKey === "finance");
  if (flag && !flag.enabled) throw new HttpError(403, FINANCE_OFF_MESSAGE);
};
export const managers = [requireRole("admin", "manager"), financeOn];

const storeId = (ctx: RequestContext) => ctx.store?.id ?? "";
const setupOf = (ctx: RequestContext) => ctx.state.finance.setups.find((setup) => setup.storeId === storeId(ctx));

/** The store's started finance, brought up to date first (recurrences, sales, card landings). */
export function started(ctx: RequestContext): StoreFinance {
  const setup = setupOf(ctx);
  if (!setup) throw new HttpError(409, NOT_STARTED_MESSAGE);
  catchUpFinanceWhenChanged(ctx.state, storeId(ctx));
  return { setup, finance: ctx.state.finance, storeId: storeId(ctx) };
}

export function monthParam(ctx: RequestContext, required: boolean): string {
  const month = ctx.query.get("month");
  if (month === null || month === "") {
    if (required) throw new HttpError(400, "Informe o mês (AAAA-MM).");
    return shopToday().slice(0, 7);
  }
  if (!/^\d{4}-(0[1-9]|1[0-2])$/.test(month)) throw new HttpError(400, "Mês inválido: use AAAA-MM.");
  return month;
}

function backfillSales(ctx: RequestContext) {
  const since = shopDayPlus(-BACKFILL_DAYS);
  return ctx.state.sales.filter((sale) => sale.storeId === storeId(ctx) && sale.status !== "cancelada" && sale.status !== "rejeitada" && shopToday(new Date(sale.date)) >= since);
}

function setupAnswer(ctx: RequestContext) {
  const setup = setupOf(ctx);
  if (setup) return { configured: true, financeStartedAt: setup.financeStartedAt, backfill: { salesCount: 0, salesTotal: 0 } };
  // Only a finance not started yet offers the last months' sales: reading them on every answer
  // walked a year of sales for nothing.
  const sales = backfillSales(ctx);
  return { configured: false, financeStartedAt: null, backfill: { salesCount: sales.length, salesTotal: reais(sales.reduce((total, sale) => total + Math.round(sale.total * 100), 0)) } };
}

function startFinance(ctx: RequestContext) {
  if (setupOf(ctx)) throw new HttpError(409, ALREADY_STARTED_MESSAGE);
  const body = bodyOf(ctx);
  const openingCents = centsOf(body.openingBalance, "Saldo inicial", { allowNegative: true, allowZero: true });
  if (typeof body.backfillSales !== "boolean") throw new HttpError(422, "Informe se as vendas entram no histórico.");
  const today = shopToday();
  // Sales enter the history as received on their own day, before the start: never in today's balance.
  if (body.backfillSales) for (const sale of backfillSales(ctx)) bookBackfilledSale(ctx.state, sale);
  // The sales made so far were offered to the history; only those made from now on are booked as they come.
  const preStartSaleIds = ctx.state.sales.filter((sale) => sale.storeId === storeId(ctx)).map((sale) => sale.id);
  ctx.state.finance.setups.push({ storeId: storeId(ctx), financeStartedAt: today, openingBalanceCents: openingCents, preStartSaleIds });
  return noContent();
}

function summary(ctx: RequestContext) {
  const figures = monthSummary(started(ctx), monthParam(ctx, false));
  const money = ["balance", "projectedEndOfMonth", "beforeStart", "inMonth", "outMonth", "toReceive", "toPay", "receivableOverdueAmount"] as const;
  return json({ ...figures, ...Object.fromEntries(money.map((key) => [key, reais(figures[key])])) });
}

function series(ctx: RequestContext) {
  return json(balanceSeries(started(ctx), monthParam(ctx, true)).map((point) => ({
    date: point.date,
    realized: point.realized === null ? null : reais(point.realized),
    projected: point.projected === null ? null : reais(point.projected),
  })));
}

function expenses(ctx: RequestContext) {
  return json(expensesByCategory(started(ctx), monthParam(ctx, true)).map(({ categoryName, cents }) => ({ categoryName, amount: reais(cents) })));
}

function cashReconciliation(ctx: RequestContext) {
  const figures = reconciliation(started(ctx), monthParam(ctx, true));
  return json(Object.fromEntries(Object.entries(figures).map(([key, cents]) => [key, reais(cents)])));
}

function cashAccounts(ctx: RequestContext) {
  return json(ctx.state.finance.cashAccounts.filter((account) => account.storeId === storeId(ctx)).map(({ id, name, active, systemKey }) => ({ id, name, active, systemKey })));
}

function categories(ctx: RequestContext) {
  const direction = ctx.query.get("direction");
  if (direction !== null && direction !== "in" && direction !== "out") throw new HttpError(400, "Direção inválida: use in ou out.");
  const leavesOnly = ctx.query.get("leavesOnly") === "true";
  const mine = ctx.state.finance.categories.filter((category) => category.storeId === storeId(ctx));
  return json(
    mine
      .filter((category) => direction === null || category.direction === direction)
      .filter((category) => !leavesOnly || category.parentId !== null)
      .map(({ id, name, direction: flow, parentId, active }) => ({ id, name, direction: flow, parentId, active })),
  );
}

function daysBetween(from: string, to: string): number {
  return Math.round((Date.parse(to + "T00:00:00Z") - Date.parse(from + "T00:00:00Z")) / 86_400_000);
}

function partyIdOf(title: StubFinanceTitle): string | null {
  if (title.partyType === "customer" && title.customerId) return title.customerId;
  if (title.partyType === "supplier" && title.supplierId) return title.supplierId;
  return null;
}

function partyNameOf(ctx: RequestContext, title: StubFinanceTitle): { partyId: string | null; partyName: string | null } {
  const partyId = partyIdOf(title);
  if (partyId === null) return { partyId, partyName: null };
  const parties = title.partyType === "customer" ? ctx.state.customers : ctx.state.purchasing.suppliers;
  return { partyId, partyName: parties.find((party) => party.id === partyId)?.name ?? null };
}

// The latest settlement moment of each instalment of a page, read once per list: looked up per
// row, a year's settlements were read again for every one of its instalments.
function lastSettlementByInstallment(ctx: RequestContext, installmentIds: ReadonlySet<string>): Map<string, string> {
  const latest = new Map<string, string>();
  for (const { installmentId, settledAt } of ctx.state.finance.settlements) {
    if (!installmentIds.has(installmentId)) continue;
    const known = latest.get(installmentId);
    if (known === undefined || settledAt > known) latest.set(installmentId, settledAt);
  }
  return latest;
}

function installmentRow(ctx: RequestContext, title: StubFinanceTitle, installment: StubFinanceInstallment, today: string, lastSettledAt: Map<string, string>) {
  const owed = outstandingCents(installment);
  const daysLate = owed > 0 ? daysBetween(installment.dueDate, today) : 0;
  const late = title.direction === "receivable" ? lateChargeCents(owed, title.latePenaltyPercent, title.monthlyInterestPercent, daysLate) : 0;
  const lastSettled = lastSettledAt.get(installment.id) ?? null;
  return {
    id: installment.id,
    titleId: title.id,
    direction: title.direction,
    description: title.description,
    partyType: title.partyType,
    ...partyNameOf(ctx, title),
    number: installment.number,
    installmentCount: title.installments.length,
    dueDate: installment.dueDate,
    amount: reais(installment.amountCents),
    paidAmount: reais(installment.status === "paga" ? installment.amountCents : installment.paidCents),
    dueAmount: reais(owed + late),
    status: installmentStatus(installment),
    overdue: owed > 0 && installment.dueDate < today,
    cancelReason: installment.cancelReason,
    expectedMethod: installment.expectedMethod,
    lastSettledAt: lastSettled,
    latePenaltyPercent: title.latePenaltyPercent,
    monthlyInterestPercent: title.monthlyInterestPercent,
  };
}

function installments(ctx: RequestContext) {
  started(ctx);
  const query = ctx.query;
  const direction = query.get("direction");
  if (direction !== null && direction !== "receivable" && direction !== "payable") throw new HttpError(400, "Direção inválida: use receivable ou payable.");
  const status = query.get("status");
  if (status !== null && !["open", "partial", "settled", "cancelled"].includes(status)) throw new HttpError(400, "Situação inválida.");
  const dueTo = query.get("dueTo");
  if (dueTo !== null && !isRealDay(dueTo)) throw new HttpError(400, "Data inválida em dueTo.");
  const today = shopToday();
  const partyId = query.get("partyId");
  const overdueOnly = query.get("overdue") === "true";
  const pendingOnly = query.get("pending") === "true";
  // Filtered on the records, and only the page's rows built: a year's rows built before paging
  // took most of the answer.
  const matches: Listed[] = [];
  for (const title of ctx.state.finance.titles) {
    if (title.storeId !== storeId(ctx) || (direction !== null && title.direction !== direction)) continue;
    if (partyId !== null && partyIdOf(title) !== partyId) continue;
    for (const installment of title.installments) {
      const rowStatus = installmentStatus(installment);
      if (status !== null && rowStatus !== status) continue;
      if (overdueOnly && !(outstandingCents(installment) > 0 && installment.dueDate < today)) continue;
      if (dueTo !== null && installment.dueDate > dueTo) continue;
      if (pendingOnly && rowStatus !== "open" && rowStatus !== "partial") continue;
      matches.push({ title, installment });
    }
  }
  const page = paginate(byDueDate(matches, readPaging(query)), query);
  const lastSettledAt = lastSettlementByInstallment(ctx, new Set(page.data.map(({ installment }) => installment.id)));
  return json({ ...page, data: page.data.map(({ title, installment }) => installmentRow(ctx, title, installment, today, lastSettledAt)) });
}

interface Listed {
  title: StubFinanceTitle;
  installment: StubFinanceInstallment;
}

const collator = new Intl.Collator();
const byDueThenId = (a: Listed, b: Listed) => collator.compare(a.installment.dueDate, b.installment.dueDate) || collator.compare(a.installment.id, b.installment.id);

/**
 * The list by due date, then id, in the collation order the list has always had, fully ordered
 * only where the page falls. Due dates are all "YYYY-MM-DD", which collate as their characters
 * compare; ids are ordered only within the days the page takes, where a year puts a hundred
 * instalments on a day.
 */
function byDueDate(matches: Listed[], { page, perPage }: Paging): Listed[] {
  matches.sort((a, b) => (a.installment.dueDate < b.installment.dueDate ? -1 : a.installment.dueDate > b.installment.dueDate ? 1 : 0));
  let start = Math.min((page - 1) * perPage, matches.length);
  let end = Math.min(start + perPage, matches.length);
  if (start === end) return matches;
  const dueOf = (index: number) => matches[index]!.installment.dueDate;
  while (start > 0 && dueOf(start - 1) === dueOf(start)) start -= 1;
  while (end < matches.length && dueOf(end) === dueOf(end - 1)) end += 1;
  const days = matches.slice(start, end).sort(byDueThenId);
  matches.splice(start, days.length, ...days);
  return matches;
}

const bodyKey = (ctx: RequestContext) => {
  const key = bodyOf(ctx).idempotencyKey;
  return typeof key === "string" ? key : undefined;
};

export const financeRoutes: RouteDefinition[] = [
  { method: "GET", path: "/finance/setup", guards: managers, handler: (ctx) => json(setupAnswer(ctx)) },
  { method: "POST", path: "/finance/setup", guards: managers, handler: startFinance },
  { method: "GET", path: "/finance/setup/start-date/preview", guards: managers, handler: (ctx) => previewStartDate(ctx, started(ctx)) },
  {
    method: "PATCH",
    path: "/finance/setup/start-date",
    guards: managers,
    handler: (ctx) => {
      setStartDate(ctx, started(ctx));
      return json(setupAnswer(ctx));
    },
  },
  { method: "GET", path: "/finance/payment-terms", guards: managers, handler: paymentTermsAnswer },
  { method: "POST", path: "/finance/payment-terms", guards: managers, handler: savePaymentTerm },
  { method: "GET", path: "/finance/summary", guards: managers, handler: summary },
  { method: "GET", path: "/finance/balance-series", guards: managers, handler: series },
  { method: "GET", path: "/finance/expenses-by-category", guards: managers, handler: expenses },
  { method: "GET", path: "/finance/reconciliation", guards: managers, handler: cashReconciliation },
  { method: "GET", path: "/finance/cash-accounts", guards: managers, handler: cashAccounts },
  { method: "GET", path: "/finance/categories", guards: managers, handler: categories },
  { method: "GET", path: "/finance/installments", guards: managers, handler: installments },
  { method: "GET", path: "/finance/descriptions", guards: managers, handler: (ctx) => suggestDescriptions(ctx, started(ctx)) },
  { method: "POST", path: "/finance/entries", guards: managers, handler: idempotent((ctx) => createEntry(ctx, started(ctx)), { keyFrom: bodyKey }) },
  { method: "POST", path: "/finance/settlements", guards: managers, handler: idempotent((ctx) => createSettlement(ctx, started(ctx)), { keyFrom: bodyKey }) },
  { method: "POST", path: "/finance/settlements/:id/reversal", guards: managers, handler: (ctx) => reverseSettlement(ctx, started(ctx)) },
  { method: "GET", path: "/finance/titles/:id", guards: managers, handler: (ctx) => getTitle(ctx, started(ctx)) },
  { method: "GET", path: "/finance/titles/:id/removal", guards: managers, handler: (ctx) => titleRemoval(ctx, started(ctx)) },
  { method: "POST", path: "/finance/titles/:id/cancel", guards: managers, handler: (ctx) => cancelTitle(ctx, started(ctx)) },
  { method: "DELETE", path: "/finance/titles/:id", guards: managers, handler: (ctx) => deleteTitle(ctx, started(ctx)) },
  { method: "GET", path: "/finance/recurrences", guards: managers, handler: (ctx) => listRecurrences(ctx, started(ctx)) },
  { method: "POST", path: "/finance/recurrences", guards: managers, handler: idempotent((ctx) => createRecurrence(ctx, started(ctx)), { keyFrom: bodyKey }) },
  { method: "PATCH", path: "/finance/recurrences/:id", guards: managers, handler: (ctx) => updateRecurrence(ctx, started(ctx)) },
  { method: "POST", path: "/finance/recurrences/:id/pause", guards: managers, handler: (ctx) => moveRecurrence(ctx, started(ctx), "pause") },
  { method: "POST", path: "/finance/recurrences/:id/resume", guards: managers, handler: (ctx) => moveRecurrence(ctx, started(ctx), "resume") },
  { method: "POST", path: "/finance/recurrences/:id/end", guards: managers, handler: (ctx) => moveRecurrence(ctx, started(ctx), "end") },
];
