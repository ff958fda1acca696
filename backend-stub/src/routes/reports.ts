// The reports resource. The dashboard, which every signed-in user opens whatever the store's
// features, reads today's figures, the hours and the month's margin: those routes answer without
// the `reports` feature. The report pages' own routes are refused where the store turned it off.
// Margin and stock value show costs, so they need view_cost like every cost the server answers.

import type { RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { requirePermission } from "../guards.js";
import { json } from "../reply.js";
import { fiscalNow } from "../sales/records.js";
import { requireReportsFeature, storeHasFeature } from "../reports/feature.js";
import { marginReport, marginTotals, MARGIN_GROUPINGS, type MarginGroupBy } from "../reports/margin.js";
import { previousPeriod, readCompare, readPeriod, startOfShopDay, DAY_LENGTH_MS, type Period } from "../reports/period.js";
import {
  dailySales,
  finishedSales,
  hourlySales,
  inventoryByCategory,
  inventoryKpis,
  paymentBreakdown,
  salesKpis,
  topProducts,
} from "../reports/sales-figures.js";

const mayViewCost = requirePermission("view_cost");

const now = (ctx: RequestContext) => fiscalNow(ctx.state.fiscal);
const storeId = (ctx: RequestContext) => ctx.store!.id;
const salesIn = (ctx: RequestContext, period: Period) => finishedSales(ctx.state, storeId(ctx), period);

const today = (ctx: RequestContext): Period => ({ from: startOfShopDay(now(ctx)), to: startOfShopDay(now(ctx)) + DAY_LENGTH_MS - 1 });
const last30Days = (ctx: RequestContext) => readPeriod(new URLSearchParams(), now(ctx));

function groupByParam(query: URLSearchParams): MarginGroupBy {
  const raw = query.get("groupBy");
  if (raw === null || raw === "") return "product";
  if (!(MARGIN_GROUPINGS as readonly string[]).includes(raw)) throw new HttpError(400, "Parâmetro groupBy inválido: use product, category ou day.");
  return raw as MarginGroupBy;
}

function salesKpisAnswer(ctx: RequestContext) {
  const period = readPeriod(ctx.query, now(ctx));
  if (!readCompare(ctx.query)) return salesKpis(salesIn(ctx, period));
  const { current, previous, partial } = previousPeriod(period, now(ctx));
  const before = salesKpis(salesIn(ctx, previous));
  return {
    ...salesKpis(salesIn(ctx, current)),
    previous: { totalSales: before.totalSales, averageTicket: before.averageTicket, itemsSold: before.itemsSold, partial },
  };
}

function marginAnswer(ctx: RequestContext) {
  const period = readPeriod(ctx.query, now(ctx));
  const groupBy = groupByParam(ctx.query);
  const compare = readCompare(ctx.query);
  const financeEnabled = storeHasFeature(ctx.store?.features, "finance");
  const report = marginReport(ctx.state, storeId(ctx), period, groupBy, financeEnabled);
  if (!compare) return report;
  const { previous, partial } = previousPeriod(period, now(ctx));
  return { ...report, previous: { totals: marginTotals(ctx.state, storeId(ctx), previous), partial } };
}

export const reportRoutes: RouteDefinition[] = [
  { method: "GET", path: "/reports/sales/kpis", handler: (ctx) => json(salesKpisAnswer(ctx)) },
  { method: "GET", path: "/reports/sales/hourly", handler: (ctx) => json(hourlySales(salesIn(ctx, today(ctx)))) },
  { method: "GET", path: "/reports/margin", guards: [mayViewCost], handler: (ctx) => json(marginAnswer(ctx)) },
  {
    method: "GET",
    path: "/reports/sales/daily",
    guards: [requireReportsFeature],
    handler: (ctx) => json(dailySales(salesIn(ctx, last30Days(ctx)))),
  },
  {
    method: "GET",
    path: "/reports/sales/payment-breakdown",
    guards: [requireReportsFeature],
    handler: (ctx) => json(paymentBreakdown(salesIn(ctx, last30Days(ctx)))),
  },
  {
    method: "GET",
    path: "/reports/sales/top-products",
    guards: [requireReportsFeature],
    handler: (ctx) => json(topProducts(salesIn(ctx, last30Days(ctx)))),
  },
  {
    method: "GET",
    path: "/reports/inventory/kpis",
    guards: [requireReportsFeature, mayViewCost],
    handler: (ctx) => json(inventoryKpis(ctx.state, storeId(ctx))),
  },
  {
    method: "GET",
    path: "/reports/inventory/by-category",
    guards: [requireReportsFeature, mayViewCost],
    handler: (ctx) => json(inventoryByCategory(ctx.state, storeId(ctx))),
  },
];
