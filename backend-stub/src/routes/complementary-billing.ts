// Complementary billing from what Bling really invoiced: an order (or an NF, to find its order)
// with the account of its balance, and the charges of that balance. Admins and managers of a store
// with complementary billing and a connected Bling.

import type { Guard, RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { requireRole } from "../guards.js";
import { featureOn } from "../features.js";
import { json } from "../reply.js";
import { BLING_UNITS, blingNumber, invoicesNumbered, requireConnected, toInvoiceCandidate } from "../erp/lookups.js";
import { reconcileOrder } from "../erp/reconciliation.js";
import type { BlingUnit } from "../erp/records.js";

export const COMPLEMENTARY_OFF_MESSAGE = "A cobrança complementar não está habilitada nesta loja.";

export const complementaryOn: Guard = (ctx) => {
  if (!featureOn(ctx.store, "complementary_billing")) throw new HttpError(403, COMPLEMENTARY_OFF_MESSAGE);
};
export const complementaryManagers = [requireRole("admin", "manager"), complementaryOn];
const readers = [...complementaryManagers, requireConnected];

function unitParam(ctx: RequestContext): BlingUnit | null {
  const unit = ctx.query.get("unit");
  if (unit === null || unit === "") return null;
  if (!BLING_UNITS.includes(unit as BlingUnit)) throw new HttpError(400, "Unidade inválida: use matriz ou filial.");
  return unit as BlingUnit;
}

// By number: one NF gives its order's account; several (one per unit) give the choice; the choice
// comes back as the NF's id.
function invoiceLookup(ctx: RequestContext) {
  const number = blingNumber(ctx.params.number, "Número da NF");
  const id = ctx.query.get("id");
  const unit = unitParam(ctx);
  if (id !== null && unit !== null) throw new HttpError(400, "Informe a unidade ou o id da NF, não os dois.");
  const found = invoicesNumbered(ctx, number, unit).filter((invoice) => id === null || invoice.blingInvoiceId === id);
  if (found.length === 0) throw new HttpError(404, `NF ${number} não encontrada no Bling.`);
  if (found.length > 1) return json({ candidates: found.map((invoice) => toInvoiceCandidate(invoice, ctx)) });
  return json(reconcileOrder(ctx, found[0]!.orderNumber));
}

export const complementaryBillingRoutes: RouteDefinition[] = [
  { method: "GET", path: "/complementary-billing/invoices/:number", guards: readers, handler: invoiceLookup },
];
