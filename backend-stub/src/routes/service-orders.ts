// The service-orders resource: the list, one order, opening from a quote, lines, consumption,
// status changes, billing and the margin report. Executing an order takes the permission
// service_order_execute, billing service_order_bill, and the report view_cost.

import type { RequestContext, RouteDefinition } from "../context.js";
import { dayParam, oneOfParam } from "../query-params.js";
import { gatedBy } from "./gated-by.js";
import { HttpError } from "../errors.js";
import { requirePermission } from "../guards.js";
import { idempotent } from "../idempotency.js";
import { paginate } from "../paging.js";
import { json } from "../reply.js";
import { sessionForNewSale } from "../cash-register/sessions.js";
import { checkBillable, readBillPayments, saleOfOrder } from "../service-orders/bill.js";
import { openServiceOrderFromQuote } from "../service-orders/from-quote.js";
import { consume, replaceLines, returnConsumedParts } from "../service-orders/lines.js";
import { requireEditable, requireTransition } from "../service-orders/machine.js";
import { SERVICE_ORDER_STATUSES, toServiceOrder, type ServiceOrderStatus, type StubServiceOrder } from "../service-orders/records.js";
import { marginReport } from "../service-orders/report.js";

const SERVICE_ORDER_NOT_FOUND_MESSAGE = "Ordem de serviço não encontrada.";

const mayExecute = requirePermission("service_order_execute");
const mayBill = requirePermission("service_order_bill");
const mayViewCost = requirePermission("view_cost");

const storeOrders = (ctx: RequestContext) => ctx.state.serviceOrders.filter((order) => order.storeId === ctx.store?.id);

function findOrder(ctx: RequestContext): StubServiceOrder {
  const order = storeOrders(ctx).find((candidate) => candidate.id === ctx.params.id);
  if (!order) throw new HttpError(404, SERVICE_ORDER_NOT_FOUND_MESSAGE);
  return order;
}

function statusParam(raw: unknown, refuse: (message: string) => HttpError): ServiceOrderStatus {
  if (typeof raw !== "string" || !SERVICE_ORDER_STATUSES.includes(raw as ServiceOrderStatus)) {
    throw refuse("Status inválido: use aberta, em_execucao, pronta, entregue ou cancelada.");
  }
  return raw as ServiceOrderStatus;
}

const answer = (order: StubServiceOrder, status = 200) => json(toServiceOrder(order), status);

export const serviceOrderRoutes: RouteDefinition[] = gatedBy("service_orders", [
  {
    method: "GET",
    path: "/service-orders",
    handler: (ctx) => {
      const status = oneOfParam(ctx.query, "status", SERVICE_ORDER_STATUSES);
      const quoteId = ctx.query.get("quoteId") || null;
      const matches = storeOrders(ctx)
        .filter((order) => (status === null || order.status === status) && (quoteId === null || order.quoteId === quoteId))
        .sort((a, b) => b.number - a.number)
        .map(toServiceOrder);
      return json(paginate(matches, ctx.query));
    },
  },
  {
    method: "GET",
    path: "/service-orders/report",
    guards: [mayViewCost],
    handler: (ctx) => {
      const from = dayParam(ctx.query, "from", { required: true });
      const to = dayParam(ctx.query, "to", { required: true });
      if (from > to) throw new HttpError(400, "O início do período precisa vir antes do fim.");
      return json(marginReport(ctx.state, ctx.store?.id ?? "", from, to));
    },
  },
  { method: "GET", path: "/service-orders/:id", handler: (ctx) => answer(findOrder(ctx)) },
  {
    method: "POST",
    path: "/service-orders",
    handler: idempotent((ctx) => {
      const quoteId = (ctx.body as { quoteId?: unknown } | null)?.quoteId;
      if (typeof quoteId !== "string" || quoteId === "") throw new HttpError(422, "Informe o orçamento (quoteId).");
      return answer(openServiceOrderFromQuote(ctx, quoteId), 201);
    }),
  },
  {
    method: "PATCH",
    path: "/service-orders/:id",
    guards: [mayExecute],
    handler: (ctx) => {
      const order = findOrder(ctx);
      requireEditable(order);
      replaceLines(ctx, order);
      return answer(order);
    },
  },
  {
    method: "POST",
    path: "/service-orders/:id/consume",
    guards: [mayExecute],
    handler: idempotent((ctx) => {
      const order = findOrder(ctx);
      requireEditable(order);
      consume(ctx, order, Date.now());
      return answer(order);
    }),
  },
  {
    method: "POST",
    path: "/service-orders/:id/status",
    guards: [mayExecute],
    handler: (ctx) => {
      const order = findOrder(ctx);
      const to = statusParam((ctx.body as { status?: unknown } | null)?.status, (message) => new HttpError(422, message));
      requireTransition(order, to);
      if (to === "cancelada") returnConsumedParts(ctx, order);
      if (to === "entregue") order.deliveredAt = new Date().toISOString();
      order.status = to;
      return answer(order);
    },
  },
  {
    method: "POST",
    path: "/service-orders/:id/bill",
    guards: [mayBill],
    handler: idempotent((ctx) => {
      const order = findOrder(ctx);
      checkBillable(order);
      const payments = readBillPayments(ctx.body, order);
      // Its cash is taken at the till: a store that sells only with an open register bills only with one.
      if (ctx.store && ctx.user) sessionForNewSale(ctx.state, ctx.store, ctx.user);
      const sale = saleOfOrder(ctx, order, payments, Date.now());
      ctx.state.sales.push(sale);
      order.saleId = sale.id;
      return answer(order);
    }),
  },
]);
