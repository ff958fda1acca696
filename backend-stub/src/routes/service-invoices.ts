// The NFS-e of a sale: preview, validation (São Paulo), emission, and the service-invoice resource
// (list by sale, re-send, cancel, XML, DANFS-e).

import { randomUUID } from "node:crypto";
import { isRealDay } from "../dates.js";
import { nextNfseNumber, nfseSeriesOf } from "../fiscal/numbering.js";
import { gatedBy } from "./gated-by.js";
import type { RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { download, json, text } from "../reply.js";
import {
  authorise,
  issAmountOf,
  issRateOf,
  NO_SERVICE_LINE_MESSAGE,
  nfseXml,
  OPEN_INVOICE_MESSAGE,
  OPEN_STATUSES,
  providerOf,
  serviceCodeOf,
  serviceLines,
  toServiceInvoice,
  type StubServiceInvoice,
} from "../sales/nfse.js";
import { fiscalNow, type StubSale } from "../sales/records.js";
import { shopDay } from "../shop-day.js";

const DESCRIPTION_MAX = 2000;
const REASON_MIN = 15;
const REASON_MAX = 255;
const NATIONAL_CANCEL_CODES = [1, 2, 9];

type Body = Record<string, unknown>;
const bodyOf = (ctx: RequestContext): Body => (ctx.body !== null && typeof ctx.body === "object" ? (ctx.body as Body) : {});

function findSale(ctx: RequestContext): StubSale {
  const sale = ctx.state.sales.find((candidate) => candidate.id === ctx.params.id && candidate.storeId === ctx.store?.id);
  if (!sale) throw new HttpError(404, "Venda não encontrada.");
  return sale;
}

function findInvoice(ctx: RequestContext): StubServiceInvoice {
  const invoice = ctx.state.serviceInvoices.find((candidate) => candidate.id === ctx.params.id && candidate.storeId === ctx.store?.id);
  if (!invoice) throw new HttpError(404, "NFS-e não encontrada.");
  return invoice;
}

function servicePreview(ctx: RequestContext, sale: StubSale) {
  const lines = serviceLines(ctx.state, sale);
  if (lines.length === 0) throw new HttpError(422, NO_SERVICE_LINE_MESSAGE);
  if (sale.status === "cancelada") throw new HttpError(422, "Esta venda foi cancelada: não há NFS-e a emitir.");
  const company = ctx.store?.company;
  const provider = providerOf(company);
  const amount = lines.reduce((sum, line) => sum + Math.round(line.total * 100), 0) / 100;
  const issRate = issRateOf(company);
  const customer = sale.customerId === null ? undefined : ctx.state.customers.find((candidate) => candidate.id === sale.customerId);
  return {
    customer: customer ? { name: customer.name, document: customer.document } : null,
    lines,
    amount,
    serviceCode: serviceCodeOf(company, provider),
    issRate,
    issAmount: issAmountOf(amount, issRate),
    description: lines.map((line) => line.name).join("; "),
    competence: shopDay(sale.date),
    provider,
  };
}

function readDescription(body: Body): string {
  const description = typeof body.description === "string" ? body.description.trim() : "";
  if (description === "" || description.length > DESCRIPTION_MAX) throw new HttpError(422, "A discriminação precisa ter entre 1 e 2000 caracteres.");
  return description;
}

function readCompetence(body: Body, now: number): string {
  const competence = typeof body.competence === "string" ? body.competence : "";
  if (!isRealDay(competence)) throw new HttpError(422, "Informe a competência no formato AAAA-MM-DD.");
  if (competence > shopDay(now)) throw new HttpError(422, "A competência não pode ser uma data futura.");
  return competence;
}

const storeInvoices = (ctx: RequestContext) => ctx.state.serviceInvoices.filter((invoice) => invoice.storeId === ctx.store?.id);


export const serviceInvoiceRoutes: RouteDefinition[] = gatedBy("nfse", [
  {
    method: "GET",
    path: "/sales/:id/nfse/preview",
    handler: (ctx) => json(servicePreview(ctx, findSale(ctx))),
  },
  {
    method: "POST",
    path: "/sales/:id/nfse/validate",
    handler: (ctx) => {
      const preview = servicePreview(ctx, findSale(ctx));
      if (preview.provider !== "sao_paulo") throw new HttpError(422, "O teste de RPS existe só na Prefeitura de São Paulo.");
      const description = typeof bodyOf(ctx).description === "string" ? (bodyOf(ctx).description as string).trim() : "";
      const errors = description === "" ? [{ codigo: "206", descricao: "Discriminação do serviço não informada.", alerta: false }] : [];
      const alerts = preview.customer === null ? [{ codigo: "224", descricao: "Tomador não identificado.", alerta: true }] : [];
      return json({ ok: errors.length === 0, errors, alerts });
    },
  },
  {
    method: "POST",
    path: "/sales/:id/nfse",
    handler: (ctx) => {
      const sale = findSale(ctx);
      const preview = servicePreview(ctx, sale);
      if (storeInvoices(ctx).some((invoice) => invoice.saleId === sale.id && OPEN_STATUSES.includes(invoice.status))) {
        throw new HttpError(409, OPEN_INVOICE_MESSAGE);
      }
      const body = bodyOf(ctx);
      const now = fiscalNow(ctx.state.fiscal);
      const invoice: StubServiceInvoice = {
        id: randomUUID(),
        storeId: sale.storeId,
        saleId: sale.id,
        status: "enviada",
        provider: preview.provider,
        environment: ctx.store?.company?.nfseEnvironment === "producao" ? 1 : 2,
        number: nextNfseNumber(ctx.state.serviceInvoices, sale.storeId, nfseSeriesOf(ctx.store?.company)),
        series: nfseSeriesOf(ctx.store?.company),
        nfseNumber: null,
        nfseKey: null,
        verificationCode: null,
        issuedAt: null,
        competence: readCompetence(body, now),
        authorizedAt: null,
        cancelledAt: null,
        description: readDescription(body),
        amount: preview.amount,
        issRate: preview.issRate,
        issAmount: preview.issAmount,
        issWithheld: body.issWithheld === true,
        serviceCode: preview.serviceCode,
        errors: [],
      };
      authorise(invoice, new Date(now).toISOString());
      ctx.state.serviceInvoices.push(invoice);
      return json(toServiceInvoice(invoice), 201);
    },
  },
  {
    method: "GET",
    path: "/service-invoices",
    handler: (ctx) => {
      const saleId = ctx.query.get("saleId");
      const invoices = storeInvoices(ctx).filter((invoice) => saleId === null || saleId === "" || invoice.saleId === saleId);
      // The newest first: the first is the sale's current invoice.
      return json([...invoices].reverse().map(toServiceInvoice));
    },
  },
  {
    method: "POST",
    path: "/service-invoices/:id/retry",
    handler: (ctx) => {
      const invoice = findInvoice(ctx);
      if (invoice.status !== "rejeitada" && invoice.status !== "enviada") throw new HttpError(409, "Só uma NFS-e enviada ou rejeitada pode ser reenviada.");
      authorise(invoice, new Date(fiscalNow(ctx.state.fiscal)).toISOString());
      return json(toServiceInvoice(invoice));
    },
  },
  {
    method: "POST",
    path: "/service-invoices/:id/cancel",
    handler: (ctx) => {
      const invoice = findInvoice(ctx);
      if (invoice.status === "cancelada") throw new HttpError(409, "Esta NFS-e já foi cancelada.");
      if (invoice.status !== "autorizada") throw new HttpError(422, "Só uma NFS-e autorizada pode ser cancelada.");
      const body = bodyOf(ctx);
      const reason = typeof body.reason === "string" ? body.reason.trim() : "";
      if (reason.length < REASON_MIN || reason.length > REASON_MAX) throw new HttpError(422, "O motivo precisa ter entre 15 e 255 caracteres.");
      // The city's cancellation has no reason code: only 1 is taken.
      const codes = invoice.provider === "sao_paulo" ? [1] : NATIONAL_CANCEL_CODES;
      if (typeof body.code !== "number" || !codes.includes(body.code)) throw new HttpError(422, "Código de cancelamento inválido.");
      invoice.status = "cancelada";
      invoice.cancelledAt = new Date(fiscalNow(ctx.state.fiscal)).toISOString();
      return json(toServiceInvoice(invoice));
    },
  },
  {
    method: "GET",
    path: "/service-invoices/:id/xml",
    handler: (ctx) => text(nfseXml(findInvoice(ctx)), 200, "application/xml; charset=utf-8"),
  },
  {
    method: "GET",
    path: "/service-invoices/:id/danfse",
    handler: (ctx) => {
      const invoice = findInvoice(ctx);
      if (invoice.status !== "autorizada" && invoice.status !== "cancelada") throw new HttpError(422, "Esta NFS-e não foi autorizada: não há DANFS-e.");
      if (invoice.provider !== "sao_paulo" && ctx.state.fiscal.nfsePdfRefused) {
        throw new HttpError(422, "A SEFIN não devolveu o DANFS-e desta nota: baixe pela consulta pública.");
      }
      const pdf = `%PDF-1.4\n% DANFS-e ${invoice.nfseKey ?? invoice.id}\n%%EOF\n`;
      return download(pdf, { contentType: "application/pdf", filename: `DANFSe-${invoice.nfseNumber ?? invoice.number}.pdf` });
    },
  },
]);
