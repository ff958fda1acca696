// Sellers' commissions: the report of a period (with one seller's sales and payments on demand)
// and the payment, which books a paid expense in "Comissões de vendedores". Both are for admins and
// managers of a store with reports on; paying also needs the finance module, started, where the
// money leaves from one of the store's cash accounts. The payment honours Idempotency-Key.

import type { RequestContext, RouteDefinition } from "../context.js";
import { MAX_AMOUNT_CENTS, MAX_AMOUNT_TEXT } from "../bounds.js";
import { bookCommissionExpense } from "../commissions/expense.js";
import { balanceOf, commissionReport, sellerLines, sellersOf } from "../commissions/report.js";
import { HttpError } from "../errors.js";
import { requireRole } from "../guards.js";
import { idempotent } from "../idempotency.js";
import { json } from "../reply.js";
import { REPORTS_OFF_MESSAGE, requireFeature } from "../reports/feature.js";
import { readPeriod, shopDay } from "../reports/period.js";
import { fiscalNow } from "../sales/records.js";
import { bodyOf, newId } from "../fields.js";
import { FINANCE_OFF_MESSAGE, started } from "./finance.js";

const DAY = /^(\d{4})-(\d{2})-(\d{2})$/;

const managers = requireRole("admin", "manager");
const reportsOn = requireFeature("reports", REPORTS_OFF_MESSAGE);
const financeOn = requireFeature("finance", FINANCE_OFF_MESSAGE);

const formatReais = (amountInCents: number) =>
  "R$ " + (amountInCents / 100).toLocaleString("pt-BR", { minimumFractionDigits: 2, maximumFractionDigits: 2 });

function realDay(text: string): boolean {
  const match = DAY.exec(text);
  if (!match) return false;
  const [year, month, day] = match.slice(1).map(Number);
  const date = new Date(Date.UTC(year!, month! - 1, day!));
  return date.getUTCFullYear() === year && date.getUTCMonth() === month! - 1 && date.getUTCDate() === day;
}

function requiredDay(query: URLSearchParams, name: string): string {
  const raw = query.get(name);
  if (raw === null || raw === "") throw new HttpError(400, `Parâmetro ${name} obrigatório: use uma data no formato AAAA-MM-DD.`);
  if (!realDay(raw)) throw new HttpError(400, `Parâmetro ${name} inválido: use uma data no formato AAAA-MM-DD.`);
  return raw;
}

function findSeller(ctx: RequestContext, id: unknown, status: number) {
  const seller = typeof id === "string" ? sellersOf(ctx.state, ctx.store!.id).find((user) => user.id === id) : undefined;
  if (!seller) throw new HttpError(status, "Vendedor não encontrado.");
  return seller;
}

// Exactly two decimals at most, read from the number's own text: 0.1 + 0.2 is not an amount.
function amountCents(value: unknown): number {
  if (typeof value !== "number" || !Number.isFinite(value) || !/^-?\d+(\.\d{1,2})?$/.test(String(value))) {
    throw new HttpError(422, "Valor inválido: use um número com até duas casas decimais.");
  }
  const amount = Math.round(value * 100);
  if (amount <= 0) throw new HttpError(422, "O valor precisa ser maior que zero.");
  if (amount > MAX_AMOUNT_CENTS) throw new HttpError(422, `O valor passa do limite de ${MAX_AMOUNT_TEXT}.`);
  return amount;
}

function report(ctx: RequestContext) {
  const from = requiredDay(ctx.query, "from");
  const to = requiredDay(ctx.query, "to");
  if (from > to) throw new HttpError(400, "Período inválido: o início vem depois do fim.");
  const period = readPeriod(new URLSearchParams({ from, to }), fiscalNow(ctx.state.fiscal));
  const sellerId = ctx.query.get("sellerUserId");
  const today = shopDay(fiscalNow(ctx.state.fiscal));
  if (sellerId === null || sellerId === "") return json(commissionReport(ctx.state, ctx.store!.id, period, today));
  return json(sellerLines(ctx.state, ctx.store!.id, findSeller(ctx, sellerId, 404), period, today));
}

function pay(ctx: RequestContext) {
  const body = bodyOf(ctx);
  const storeId = ctx.store!.id;
  const finance = started(ctx);
  const seller = findSeller(ctx, body.sellerUserId, 404);
  const account = ctx.state.finance.cashAccounts.find((candidate) => candidate.storeId === storeId && candidate.id === body.cashAccountId);
  if (!account) throw new HttpError(422, "Escolha de onde o dinheiro saiu.");
  if (!account.active) throw new HttpError(422, "Esta conta está desativada.");
  const amount = amountCents(body.amount);
  if (typeof body.paidAt !== "string" || !realDay(body.paidAt)) throw new HttpError(422, "Data inválida: use uma data no formato AAAA-MM-DD.");
  if (body.paidAt > shopDay(fiscalNow(ctx.state.fiscal))) throw new HttpError(422, "A data do pagamento não pode ser depois de hoje.");
  const balance = balanceOf(ctx.state, storeId, seller, shopDay(fiscalNow(ctx.state.fiscal)));
  if (amount > balance) throw new HttpError(422, `Informe um valor entre R$ 0,01 e ${formatReais(Math.max(balance, 0))}.`);

  const expenseId = bookCommissionExpense(ctx, finance, { sellerName: seller.name, cashAccountId: account.id, amountCents: amount, paidAt: body.paidAt });
  const payment = { id: newId("com"), storeId, sellerUserId: seller.id, cashAccountId: account.id, amount, paidAt: body.paidAt, expenseId };
  ctx.state.commissions.payments.push(payment);
  return json({ id: payment.id, sellerUserId: seller.id, cashAccountId: account.id, amount: amount / 100, paidAt: payment.paidAt, expenseId }, 201);
}

export const commissionRoutes: RouteDefinition[] = [
  { method: "GET", path: "/commissions/report", guards: [managers, reportsOn], handler: report },
  { method: "POST", path: "/commissions/payments", guards: [managers, reportsOn, financeOn], handler: idempotent(pay) },
];
