// Cash-register sessions: opening with the starting change, withdrawals (sangria) and supplies
// (suprimento), closing with the count per payment method, and the check of what was counted
// against what the session's sales and movements say the drawer should hold.

import { randomUUID } from "node:crypto";
import { checkAmount } from "../bounds.js";
import { oneOfParam } from "../query-params.js";
import type { RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { requirePermission } from "../guards.js";
import { idempotent } from "../idempotency.js";
import { paginate } from "../paging.js";
import { json } from "../reply.js";
import type { StubState } from "../state.js";
import type { StubStore, StubUser } from "../records.js";
import type { CashCount, CashSessionRecord } from "../cash-register/records.js";
import type { StubSale } from "../sales/records.js";
import { currentSession, openCashSession, perUser, registerOpenFor, requiresOpen, storeSessions, visibleSessions } from "../cash-register/sessions.js";

const COUNTER_METHODS = ["dinheiro", "pix", "debito", "credito", "credito_parcelado"] as const;


const cents = (amount: number | string) => Math.round(Number(amount) * 100);
const reais = (value: number) => value / 100 + 0;



function storeOf(ctx: RequestContext): StubStore {
  if (!ctx.store) throw new HttpError(403, "Usuário sem loja.");
  return ctx.store;
}

function userOf(ctx: RequestContext): StubUser {
  if (!ctx.user) throw new HttpError(401, "Sessão expirada. Entre novamente.");
  return ctx.user;
}

function userName(state: StubState, userId: string | null): string | null {
  if (!userId) return null;
  return state.users.find((user) => user.id === userId)?.name ?? null;
}

function lastClosed(sessions: CashSessionRecord[]): CashSessionRecord | undefined {
  return sessions
    .filter((session) => session.status === "closed" && session.closedAt)
    .sort((a, b) => (b.closedAt ?? "").localeCompare(a.closedAt ?? ""))[0];
}

function findSession(ctx: RequestContext): CashSessionRecord {
  const session = ctx.state.cashSessions.find((candidate) => candidate.id === ctx.params.id && candidate.storeId === storeOf(ctx).id);
  if (!session) throw new HttpError(404, "Caixa não encontrado.");
  return session;
}

function requireOpen(session: CashSessionRecord): void {
  if (session.status !== "open") throw new HttpError(409, "Este caixa já está fechado.");
}

const MONEY_LABELS: Record<string, string> = { openingChange: "Troco inicial", countedAmount: "Valor contado", closingChange: "Troco deixado no caixa" };

function money(value: unknown, field: string): number {
  if (typeof value !== "number" || !Number.isFinite(value) || value < 0) throw new HttpError(400, `Campo ${field} inválido.`);
  return checkAmount(value, MONEY_LABELS[field] ?? field);
}

function optionalText(value: unknown, field: string, max: number): string | null {
  if (value === undefined || value === null) return null;
  if (typeof value !== "string") throw new HttpError(400, `Campo ${field} inválido.`);
  const trimmed = value.trim();
  if (trimmed.length > max) throw new HttpError(422, `Campo ${field} passa de ${max} caracteres.`);
  return trimmed === "" ? null : trimmed;
}

function body(ctx: RequestContext): Record<string, unknown> {
  if (typeof ctx.body !== "object" || ctx.body === null || Array.isArray(ctx.body)) throw new HttpError(400, "Corpo da requisição inválido.");
  return ctx.body as Record<string, unknown>;
}

// ------------------------------------------------------------------ the check

interface CountLine {
  method: string;
  sales: number;
  expected: number;
  counted: number | null;
  difference: number | null;
}

function sessionSales(state: StubState, sessionId: string): StubSale[] {
  return state.sales.filter((sale) => sale.cashRegisterSessionId === sessionId && sale.status !== "cancelada");
}

// Cash taken in beyond the total went back as change: only what stayed counts as a cash sale.
function salesByMethod(sales: StubSale[]): Map<string, number> {
  const byMethod = new Map<string, number>();
  for (const sale of sales) {
    const paid = sale.payments.reduce((sum, payment) => sum + cents(payment.amount), 0);
    const change = Math.max(0, paid - cents(sale.total));
    for (const payment of sale.payments) byMethod.set(payment.method, (byMethod.get(payment.method) ?? 0) + cents(payment.amount));
    if (change > 0) byMethod.set("dinheiro", (byMethod.get("dinheiro") ?? 0) - change);
  }
  return byMethod;
}

function movementTotals(state: StubState, sessionId: string): { suprimentos: number; sangrias: number } {
  let suprimentos = 0;
  let sangrias = 0;
  for (const movement of state.cashMovements) {
    if (movement.sessionId !== sessionId) continue;
    if (movement.kind === "suprimento") suprimentos += cents(movement.amount);
    else sangrias += cents(movement.amount);
  }
  return { suprimentos, sangrias };
}

/** @public The shell's offline test counts the drawer with it. */
export function countLines(state: StubState, session: CashSessionRecord): CountLine[] {
  const byMethod = salesByMethod(sessionSales(state, session.id));
  const { suprimentos, sangrias } = movementTotals(state, session.id);
  const methods = [...COUNTER_METHODS, ...[...byMethod.keys()].filter((method) => !(COUNTER_METHODS as readonly string[]).includes(method))];
  const counted = new Map((session.counts ?? []).map((count) => [count.method, cents(count.countedAmount)]));
  return methods.map((method) => {
    const sales = byMethod.get(method) ?? 0;
    const expected = method === "dinheiro" ? sales + cents(session.openingChange) + suprimentos - sangrias : sales;
    const countedCents = session.status === "closed" ? (counted.get(method) ?? 0) : null;
    return {
      method,
      sales: reais(sales),
      expected: reais(expected),
      counted: countedCents === null ? null : reais(countedCents),
      difference: countedCents === null ? null : reais(countedCents - expected),
    };
  });
}

function totalDifference(lines: CountLine[]): number | null {
  if (lines.some((line) => line.difference === null)) return null;
  return reais(lines.reduce((sum, line) => sum + cents(line.difference ?? 0), 0));
}

function listItem(state: StubState, session: CashSessionRecord) {
  const { storeId: _store, closedByUserId: _closer, notes: _notes, counts: _counts, ...fields } = session;
  return {
    ...fields,
    openedByName: userName(state, session.openedByUserId),
    difference: session.status === "closed" ? totalDifference(countLines(state, session)) : null,
  };
}

function report(state: StubState, session: CashSessionRecord) {
  const lines = countLines(state, session);
  const sales = sessionSales(state, session.id);
  const movements = state.cashMovements.filter((movement) => movement.sessionId === session.id);
  const previous = lastClosed(storeSessions(state, session.storeId).filter((other) => other.id !== session.id && (other.closedAt ?? "") <= session.openedAt));
  const discounted = sales.filter((sale) => cents(sale.discount) > 0);
  const { suprimentos, sangrias } = movementTotals(state, session.id);
  return {
    session: {
      ...listItem(state, session),
      closedByName: userName(state, session.closedByUserId),
      previousClosingChange: previous?.closingChange ?? null,
      notes: session.notes,
    },
    lines,
    movements: movements.map(({ sessionId: _session, userId, ...movement }) => ({ ...movement, userName: userName(state, userId) })),
    discounts: discounted.map((sale) => ({
      date: sale.date,
      saleId: sale.id,
      nfceNumber: sale.nfceNumber,
      operator: sale.operator,
      subtotal: sale.subtotal,
      discount: sale.discount,
    })),
    totals: {
      salesCount: sales.length,
      sales: reais(sales.reduce((sum, sale) => sum + cents(sale.total), 0)),
      suprimentos: reais(suprimentos),
      sangrias: reais(sangrias),
      discounts: reais(discounted.reduce((sum, sale) => sum + cents(sale.discount), 0)),
      difference: totalDifference(lines),
    },
  };
}

// ------------------------------------------------------------------ writes

function openSession(ctx: RequestContext) {
  const store = storeOf(ctx);
  const user = userOf(ctx);
  const input = body(ctx);
  const openingChange = money(input.openingChange, "openingChange");
  const shift = optionalText(input.shift, "shift", 30);
  const notes = optionalText(input.notes, "notes", 1000);
  if (registerOpenFor(ctx.state, store, user)) throw new HttpError(409, "Já existe um caixa aberto.");
  const session = openCashSession(ctx.state, store, user, { id: randomUUID(), openedAt: new Date().toISOString(), openingChange, shift, notes });
  return json({ id: session.id, number: session.number, date: session.date }, 201);
}

function addMovement(ctx: RequestContext) {
  const session = findSession(ctx);
  requireOpen(session);
  const input = body(ctx);
  const kind = input.kind;
  if (kind !== "sangria" && kind !== "suprimento") throw new HttpError(400, "Tipo de movimento inválido.");
  if (typeof input.amount !== "number" || !Number.isFinite(input.amount) || input.amount <= 0) {
    throw new HttpError(422, "Informe um valor maior que zero.");
  }
  checkAmount(input.amount, "Valor");
  const note = optionalText(input.note, "note", 255);
  if (kind === "sangria" && note === null) throw new HttpError(422, "Informe o motivo da sangria.");
  const movement = {
    id: randomUUID(),
    sessionId: session.id,
    createdAt: new Date().toISOString(),
    kind,
    amount: input.amount,
    note,
    userId: userOf(ctx).id,
  } as const;
  ctx.state.cashMovements.push(movement);
  return json({ id: movement.id, number: session.number }, 201);
}

function readCounts(value: unknown): CashCount[] {
  if (!Array.isArray(value)) throw new HttpError(400, "Campo counts inválido.");
  return value.map((entry) => {
    const count = entry as Partial<CashCount> | null;
    if (!count || typeof count.method !== "string") throw new HttpError(400, "Campo counts inválido.");
    return { method: count.method, countedAmount: money(count.countedAmount, "countedAmount") };
  });
}

function closeSession(ctx: RequestContext) {
  const session = findSession(ctx);
  requireOpen(session);
  const input = body(ctx);
  const counts = readCounts(input.counts);
  const closingChange = money(input.closingChange, "closingChange");
  const notes = optionalText(input.notes, "notes", 1000);
  Object.assign(session, {
    status: "closed",
    counts,
    closingChange,
    notes: notes ?? session.notes,
    closedAt: new Date().toISOString(),
    closedByUserId: userOf(ctx).id,
  } satisfies Partial<CashSessionRecord>);
  return json({ id: session.id, number: session.number });
}

const movementKey = (ctx: RequestContext) => {
  const key = (ctx.body as { idempotencyKey?: unknown } | null)?.idempotencyKey;
  return typeof key === "string" ? key : undefined;
};

export const cashRegisterRoutes: RouteDefinition[] = [
  {
    method: "GET",
    path: "/cash-register/current",
    handler: (ctx) => {
      const store = storeOf(ctx);
      const user = userOf(ctx);
      const session = currentSession(ctx.state, store, user);
      const closed = lastClosed(visibleSessions(ctx.state, store, user));
      return json({
        requireOpenCashRegister: requiresOpen(store),
        cashRegisterPerUser: perUser(store),
        session: session && {
          id: session.id,
          date: session.date,
          number: session.number,
          shift: session.shift,
          status: session.status,
          openedAt: session.openedAt,
          openedByUserId: session.openedByUserId,
          openedByName: userName(ctx.state, session.openedByUserId),
          openingChange: session.openingChange,
        },
        suggestedOpeningChange: closed ? (closed.closingChange ?? closed.openingChange) : null,
      });
    },
  },
  {
    method: "GET",
    path: "/cash-register/sessions",
    guards: [requirePermission("cash_register_view")],
    handler: (ctx) => {
      const status = oneOfParam(ctx.query, "status", ["open", "closed"]);
      const sessions = storeSessions(ctx.state, storeOf(ctx).id)
        .filter((session) => !status || session.status === status)
        .sort((a, b) => b.openedAt.localeCompare(a.openedAt));
      const page = paginate(sessions, ctx.query);
      return json({ data: page.data.map((session) => listItem(ctx.state, session)), total: page.total });
    },
  },
  {
    method: "GET",
    path: "/cash-register/sessions/:id",
    guards: [requirePermission("cash_register_view")],
    handler: (ctx) => json(report(ctx.state, findSession(ctx))),
  },
  // The registers' sessions and their cash only: no product, unit or customer changes.
  { method: "POST", path: "/cash-register/sessions", guards: [requirePermission("cash_register_operate")], saysWhatItTouches: true, handler: openSession },
  {
    method: "POST",
    path: "/cash-register/sessions/:id/movements",
    guards: [requirePermission("cash_register_operate")],
    saysWhatItTouches: true,
    handler: idempotent(addMovement, { keyFrom: movementKey }),
  },
  {
    method: "POST",
    path: "/cash-register/sessions/:id/close",
    guards: [requirePermission("cash_register_operate")],
    saysWhatItTouches: true,
    handler: closeSession,
  },
];
