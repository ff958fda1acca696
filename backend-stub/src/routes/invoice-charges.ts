// Billing an NF that Bling authorised: the lookup by number (in one Bling unit or in all) or by
// access key, and the charge that makes the receivable title in finance and registers one boleto
// per duplicata. Admins and managers of a store with "invoice_billing"; the charge honours an
// Idempotency-Key (titles and boletos cost a bank fee) and an NF is charged once.

import type { Guard, RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { featureOn } from "../features.js";
import { requireRole } from "../guards.js";
import { idempotent } from "../idempotency.js";
import { json } from "../reply.js";
import { shopToday } from "../shop-day.js";
import { AUTHORISED_STATUSES } from "../bling/invoices.js";
import type { BlingInvoice } from "../bling/records.js";
import { reaisOf } from "../bling/decimal.js";
import { requireAccount } from "../billing/rules.js";
import { requireConnected } from "../erp/lookups.js";
import { chargeToCustomer, customerIdOf, incomeCategory, unregisteredCustomerMessage } from "../erp/charging.js";
import { bodyOf } from "../fields.js";

const INVOICE_CHARGE_MESSAGES = {
  featureOff: "A cobrança de NF emitida não está habilitada nesta loja.",
  query: "Informe q ou id.",
  q: "Informe o número da NF ou a chave de acesso de 44 dígitos.",
  unit: "Parâmetro unit inválido: use matriz ou filial.",
  notFound: "NF não encontrada no Bling.",
  charged: "Esta NF já está cobrada.",
  notAuthorised: "A NF não está autorizada na SEFAZ.",
  noDuplicatas: "A NF não tem duplicatas: informe as parcelas no Bling.",
  pastDuplicata: (n: number) => `A duplicata ${n} vence antes de hoje: corrija o vencimento no Bling.`,
  noDocument: "O cliente da NF não tem CPF ou CNPJ.",
  afterDueBank: "Protesto e negativação só valem para boletos do Banco do Brasil.",
  afterDueAction: "Escolha protestar, negativar ou não aplicar.",
  afterDueBoth: "Envie afterDueAction e afterDueDays juntos.",
  protestRange: "O protesto vai de 3 a 29 dias após o vencimento.",
  negativateRange: "A negativação vai de 1 a 29 dias após o vencimento.",
  noneDays: "Sem protesto nem negativação não há dias após o vencimento.",
  blingInvoiceId: "Informe a NF (blingInvoiceId).",
} as const;
const M = INVOICE_CHARGE_MESSAGES;

const invoiceBillingOn: Guard = (ctx) => {
  if (!featureOn(ctx.store, "invoice_billing")) throw new HttpError(403, M.featureOff);
};
// The NF and its duplicatas are read from the store's Bling.
const guards = [invoiceBillingOn, requireRole("admin", "manager"), requireConnected];

const storeInvoices = (ctx: RequestContext) => ctx.state.bling.invoices.filter((invoice) => invoice.storeId === ctx.store?.id);

function blockingOf(ctx: RequestContext, invoice: BlingInvoice): string[] {
  const texts: string[] = [];
  if (!AUTHORISED_STATUSES.has(invoice.status)) texts.push(M.notAuthorised);
  if (invoice.installments.length === 0) texts.push(M.noDuplicatas);
  const today = shopToday();
  for (const row of invoice.installments) if (row.dueDate < today) texts.push(M.pastDuplicata(row.number));
  if (!invoice.customer.document) texts.push(M.noDocument);
  else if (customerIdOf(ctx, invoice.customer.document) === null) texts.push(unregisteredCustomerMessage(invoice.customer.document));
  return texts;
}

function lookupAnswer(ctx: RequestContext, invoice: BlingInvoice) {
  return {
    blingInvoiceId: invoice.id,
    number: invoice.number,
    series: invoice.series,
    issueDate: invoice.issueDate,
    accessKey: invoice.accessKey,
    customer: invoice.customer,
    installments: invoice.installments.map((row) => ({ number: row.number, dueDate: row.dueDate, amount: reaisOf(row.amountCents) })),
    total: reaisOf(invoice.totalCents),
    blocking: blockingOf(ctx, invoice),
    chargedTitleId: invoice.chargedTitleId,
  };
}

function lookup(ctx: RequestContext) {
  const id = ctx.query.get("id");
  const q = ctx.query.get("q");
  if ((id === null) === (q === null)) throw new HttpError(400, M.query);
  if (id !== null) {
    const invoice = storeInvoices(ctx).find((candidate) => candidate.id === id);
    if (!invoice) throw new HttpError(404, M.notFound);
    return json(lookupAnswer(ctx, invoice));
  }
  const text = q!.trim();
  const unit = ctx.query.get("unit");
  if (unit !== null && unit !== "matriz" && unit !== "filial") throw new HttpError(400, M.unit);
  if (!/^\d{1,9}$/.test(text) && !/^\d{44}$/.test(text)) throw new HttpError(422, M.q);
  const matches =
    text.length === 44
      ? storeInvoices(ctx).filter((invoice) => invoice.accessKey === text)
      : storeInvoices(ctx).filter((invoice) => Number(invoice.number) === Number(text) && (unit === null || invoice.unit === unit));
  if (matches.length === 0) throw new HttpError(404, M.notFound);
  if (matches.length > 1) {
    return json({
      candidates: matches.map((invoice) => ({
        blingInvoiceId: invoice.id,
        number: invoice.number,
        series: invoice.series,
        issuer: invoice.issuer,
        issueDate: invoice.issueDate,
        customerName: invoice.customer.name,
        total: reaisOf(invoice.totalCents),
      })),
    });
  }
  return json(lookupAnswer(ctx, matches[0]!));
}

function checkAfterDue(ctx: RequestContext, action: unknown, days: unknown): void {
  if (action === undefined && days === undefined) return;
  if (action === undefined || days === undefined) throw new HttpError(400, M.afterDueBoth);
  if (requireAccount(ctx).provider !== "bb") throw new HttpError(422, M.afterDueBank);
  if (action === "nao_aplicar") {
    if (days !== null) throw new HttpError(422, M.noneDays);
    return;
  }
  const limits = action === "protestar" ? { min: 3, max: 29, message: M.protestRange } : action === "negativar" ? { min: 1, max: 29, message: M.negativateRange } : null;
  if (!limits) throw new HttpError(422, M.afterDueAction);
  if (!Number.isInteger(days) || (days as number) < limits.min || (days as number) > limits.max) throw new HttpError(422, limits.message);
}

function charge(ctx: RequestContext) {
  const body = bodyOf(ctx);
  if (typeof body.blingInvoiceId !== "string" || body.blingInvoiceId === "") throw new HttpError(400, M.blingInvoiceId);
  const invoice = storeInvoices(ctx).find((candidate) => candidate.id === body.blingInvoiceId);
  if (!invoice) throw new HttpError(404, M.notFound);
  if (invoice.chargedTitleId) throw new HttpError(409, M.charged);
  const blocking = blockingOf(ctx, invoice);
  if (blocking.length > 0) throw new HttpError(422, blocking[0]);
  const categoryId = incomeCategory(ctx, body.categoryId);
  checkAfterDue(ctx, body.afterDueAction, body.afterDueDays);
  const result = chargeToCustomer(ctx, {
    method: "boleto",
    description: `NF ${invoice.number}` + (invoice.series ? ` série ${invoice.series}` : ""),
    categoryId,
    customerDocument: invoice.customer.document,
    rows: invoice.installments.map((row) => ({ dueDate: row.dueDate, amountCents: row.amountCents })),
  });
  invoice.chargedTitleId = result.titleId;
  return json({ titleId: result.titleId, boletos: result.boletos });
}

export const invoiceChargeRoutes: RouteDefinition[] = [
  { method: "GET", path: "/billing/invoice-charges/lookup", guards, handler: lookup },
  { method: "POST", path: "/billing/invoice-charges", guards, handler: idempotent(charge) },
];
