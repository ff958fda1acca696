// The finance reports for the accountant: the month's closing and the income statement (DRE) of
// 1 to 12 consecutive months. Both are read-only, the store manager's, need the finance feature and
// a started finance, and answer money as reais computed from centavos.

import type { RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { dreReport, monthClosing, monthsBetween, type DreCategoryCents } from "../finance/closing.js";
import { reais } from "../finance/money.js";
import { json } from "../reply.js";
import { managers, monthParam, started } from "./finance.js";

const DRE_PERIOD_MESSAGE = "Informe o período: from e to (AAAA-MM).";
const DRE_INVALID_MONTH_MESSAGE = "Mês inválido: use AAAA-MM.";
const DRE_REVERSED_MESSAGE = "O mês final vem antes do inicial.";
const DRE_TOO_LONG_MESSAGE = "O período vai até 12 meses.";
const DRE_MAX_MONTHS = 12;

const MONTH = /^\d{4}-(0[1-9]|1[0-2])$/;

function closing(ctx: RequestContext) {
  const store = started(ctx);
  return json(monthClosing(store, monthParam(ctx, true)).map((row) => ({ ...row, total: reais(row.total), withInvoice: reais(row.withInvoice), withoutInvoice: reais(row.withoutInvoice) })));
}

function period(ctx: RequestContext): string[] {
  const from = ctx.query.get("from");
  const to = ctx.query.get("to");
  if (!from || !to) throw new HttpError(400, DRE_PERIOD_MESSAGE);
  if (!MONTH.test(from) || !MONTH.test(to)) throw new HttpError(400, DRE_INVALID_MONTH_MESSAGE);
  if (to < from) throw new HttpError(422, DRE_REVERSED_MESSAGE);
  const months = monthsBetween(from, to);
  if (months.length > DRE_MAX_MONTHS) throw new HttpError(422, DRE_TOO_LONG_MESSAGE);
  return months;
}

const categoryAnswer = ({ values, total, ...rest }: DreCategoryCents) => ({ ...rest, values: values.map(reais), total: reais(total) });

function dre(ctx: RequestContext) {
  const store = started(ctx);
  const report = dreReport(store, period(ctx));
  return json({
    months: report.months,
    lines: report.lines.map((line) => ({ ...line, values: line.values.map(reais), total: reais(line.total), categories: line.categories.map(categoryAnswer) })),
    excluded: {
      total: reais(report.excluded.total),
      categories: report.excluded.categories.map((category) => ({ categoryName: category.categoryName, values: category.values.map(reais), total: reais(category.total) })),
    },
  });
}

export const financeReportRoutes: RouteDefinition[] = [
  { method: "GET", path: "/finance/closing", guards: managers, handler: closing },
  { method: "GET", path: "/finance/reports/dre", guards: managers, handler: dre },
];
