// Complementary billing from what Bling really invoiced: an order (or an NF, to find its order)
// with the account of its balance, and the charges of that balance. Admins and managers of a store
// with complementary billing and a connected Bling.

import type { Guard, RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { requireRole } from "../guards.js";
import { featureOn } from "../features.js";
import { idempotent } from "../idempotency.js";
import { json } from "../reply.js";
import { BLING_UNITS, blingNumber, findSale, invoicesNumbered, requireConnected, toInvoiceCandidate } from "../erp/lookups.js";
import { reconcileOrder } from "../erp/reconciliation.js";
import type { BlingUnit, StubComplementaryCharge } from "../erp/records.js";
import { chargeRows, chargeToCustomer, checkMethodReady, fiscalDocumentOf, incomeCategory } from "../erp/charging.js";
import { bodyOf, newId } from "../fields.js";

const COMPLEMENTARY_OFF_MESSAGE = "A cobrança complementar não está habilitada nesta loja.";

const complementaryOn: Guard = (ctx) => {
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

const reais = (cents: number) => cents / 100;

function toCharge(charge: StubComplementaryCharge) {
  return {
    id: charge.id, orderNumber: charge.orderNumber, customerName: charge.customerName, fiscalDocument: charge.fiscalDocument,
    amount: reais(charge.amountCents), confirmedAt: charge.confirmedAt, status: charge.status,
  };
}

function listCharges(ctx: RequestContext) {
  const charges = ctx.state.erp.complementaryCharges.filter((charge) => charge.storeId === ctx.store?.id).sort((a, b) => b.confirmedAt.localeCompare(a.confirmedAt));
  return json(charges.map(toCharge));
}

const orderAccount = (ctx: RequestContext) => json(reconcileOrder(ctx, blingNumber(ctx.params.number, "Número do pedido")));

// The balance left once the NFs are deducted, charged by boletos and covered by the fiscal
// document that the other firm issues for it. Checked against the account as it is now.
function chargeBalance(ctx: RequestContext) {
  const number = blingNumber(ctx.params.number, "Número do pedido");
  const account = reconcileOrder(ctx, number);
  const body = bodyOf(ctx);
  if (account.activeCharge) throw new HttpError(409, "Este pedido já tem cobrança complementar.");
  if (account.summary.issues.some((issue) => issue.severity === "blocking" && issue.code !== "price_mismatch")) {
    throw new HttpError(422, "Não é possível cobrar este pedido agora: veja as divergências.");
  }
  const balanceCents = Math.round(account.summary.tamoroBalance * 100);
  if (balanceCents <= 0) throw new HttpError(422, "O pedido não tem saldo a cobrar.");
  const fiscalDocument = fiscalDocumentOf(body.fiscalDocument);
  if (body.accepted !== true) throw new HttpError(422, "Confirme que o saldo tem documento fiscal.");
  const categoryId = incomeCategory(ctx, body.categoryId);
  const rows = chargeRows(body, balanceCents, "boleto", "A soma das parcelas difere do saldo.");
  checkMethodReady(ctx, "boleto");

  const order = findSale(ctx, "pedido", number);
  const charged = chargeToCustomer(ctx, {
    method: "boleto", categoryId, rows, customerDocument: order.customer.document, description: `Pedido ${number} · cobrança complementar (${fiscalDocument})`,
  });
  ctx.state.erp.complementaryCharges.push({
    id: newId("cc"), storeId: ctx.store!.id, orderNumber: number, customerName: order.customer.name || null, fiscalDocument,
    amountCents: balanceCents, confirmedAt: new Date().toISOString(), status: "ativa", titleId: charged.titleId,
  });
  return json({ charge: { amount: reais(balanceCents), fiscalDocument, titleId: charged.titleId }, boletos: charged.boletos }, 201);
}

export const complementaryBillingRoutes: RouteDefinition[] = [
  { method: "GET", path: "/complementary-billing/charges", guards: complementaryManagers, handler: listCharges },
  { method: "GET", path: "/complementary-billing/orders/:number", guards: readers, handler: orderAccount },
  { method: "POST", path: "/complementary-billing/orders/:number", guards: readers, handler: idempotent(chargeBalance) },
  { method: "GET", path: "/complementary-billing/invoices/:number", guards: readers, handler: invoiceLookup },
];
