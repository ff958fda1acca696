// Billing over many boletos at once: the overdue collection list and the boletos issued on the
// Banco do Brasil site (scan, summary, pointing one at a receivable or creating one for it).
// Staff calls as the rest of billing: admin and manager, with the store's "billing" feature.

import type { RouteDefinition } from "../context.js";
import { idempotent } from "../idempotency.js";
import { json } from "../reply.js";
import { overdueGroups } from "../billing/overdue.js";
import { toChargeAnswer } from "../billing/records.js";
import { attachSiteBoleto, freeInstallment, pendingSiteBoleto, receivableFor, scanAnswer, siteSummary, startScan } from "../billing/site.js";
import { staff } from "./billing.js";
import { bodyOf } from "../fields.js";

export const billingBatchRoutes: RouteDefinition[] = [
  { method: "GET", path: "/billing/overdue", guards: staff, handler: (ctx) => json(overdueGroups(ctx)) },
  { method: "GET", path: "/billing/external-boletos/summary", guards: staff, handler: (ctx) => json(siteSummary(ctx)) },
  { method: "GET", path: "/billing/external-boletos/scan", guards: staff, handler: (ctx) => json(scanAnswer(ctx)) },
  { method: "POST", path: "/billing/external-boletos/scan", guards: staff, handler: (ctx) => json(startScan(ctx, bodyOf(ctx).days)) },
  {
    method: "POST",
    path: "/billing/external-boletos/:nossoNumero/attach",
    guards: staff,
    // A retry after a lost answer, under its key, answers the first attachment instead of "already attached".
    handler: idempotent((ctx) => {
      const boleto = pendingSiteBoleto(ctx, ctx.params.nossoNumero);
      const { title, installment } = freeInstallment(ctx, bodyOf(ctx).installmentId);
      return json(toChargeAnswer(attachSiteBoleto(ctx, boleto, title, installment)));
    }),
  },
  {
    method: "POST",
    path: "/billing/external-boletos/:nossoNumero/create",
    guards: staff,
    handler: idempotent((ctx) => {
      const boleto = pendingSiteBoleto(ctx, ctx.params.nossoNumero);
      const { title, installment } = receivableFor(ctx, boleto, bodyOf(ctx).categoryId);
      return json({ titleId: title.id, charge: toChargeAnswer(attachSiteBoleto(ctx, boleto, title, installment)) }, 201);
    }),
  },
];
