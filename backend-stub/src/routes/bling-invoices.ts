// NF-e for a Bling sales order: the order as Bling has it, Bling's operation natures, preparing a
// draft in Bling with one discount on every item, transmitting it after the confirmation, following
// it until SEFAZ answers, and the history of emissions. Admins and managers of a store with the
// "bling_invoice" feature. A preparation carries a requestId: retried with the same body it
// answers the same emission; an authorised NF joins the NFs billing can charge.

import { createHash } from "node:crypto";
import type { Guard, RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { featureOn } from "../features.js";
import { requireRole } from "../guards.js";
import { paginate } from "../paging.js";
import { json } from "../reply.js";
import { MAX_BLING_QUANTITY, typedDecimals, reaisOf } from "../bling/decimal.js";
import { accessKeyFor, duplicatasOf } from "../bling/invoices.js";
import { findBlingOrder, ORDER_NUMBER_PATTERN, orderNotFoundMessage } from "../bling/orders.js";
import { type BlingOrder, FISCAL_TOTAL_KEYS, type StubOrderInvoice } from "../bling/records.js";
import { blingPriceCents, discountedPriceUnits, lineCentsOfUnits, ORDER_INVOICE_MESSAGES as M, toOrderInvoiceAnswer } from "../bling/order-invoices.js";
import { requireConnected } from "../erp/lookups.js";
import { fiscalBookOf } from "../fiscal/book.js";
import { shopToday } from "../shop-day.js";
import { fiscalNow } from "../sales/records.js";
import type { StubStore } from "../records.js";
import { bodyOf, newId } from "../fields.js";
import { STORE_NOT_FOUND_MESSAGE } from "./settings.js";

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;

const blingOn: Guard = (ctx) => {
  if (!featureOn(ctx.store, "bling_invoice")) throw new HttpError(403, M.featureOff);
};
// Every call reads or writes the store's Bling.
const guards = [blingOn, requireRole("admin", "manager"), requireConnected];

function storeOf(ctx: RequestContext): StubStore {
  if (!ctx.store) throw new HttpError(404, STORE_NOT_FOUND_MESSAGE);
  return ctx.store;
}

const available = (item: { quantity: number; invoiced: number }) => Math.max(0, Math.round((item.quantity - item.invoiced) * 10_000) / 10_000);
const storeEmissions = (ctx: RequestContext) => ctx.state.bling.orderInvoices.filter((invoice) => invoice.storeId === storeOf(ctx).id);

function orderOf(ctx: RequestContext, number: string | undefined): BlingOrder {
  if (number === undefined || !ORDER_NUMBER_PATTERN.test(number)) throw new HttpError(422, "Informe o número do pedido no Bling.");
  const order = findBlingOrder(ctx.state.bling.orders, storeOf(ctx).id, number);
  if (!order) throw new HttpError(404, orderNotFoundMessage(number));
  return order;
}

/** What forbids invoicing the order now; `except` leaves out the emission being sent itself. */
function blockingOf(ctx: RequestContext, order: BlingOrder, except: StubOrderInvoice | null = null): string[] {
  const texts: string[] = [];
  if (order.items.every((item) => available(item) === 0)) texts.push(M.allInvoiced);
  if (order.customer.document === "") texts.push(M.noDocument);
  if (storeEmissions(ctx).some((invoice) => invoice !== except && invoice.orderNumber === order.number && invoice.stage === "sending")) texts.push(M.sending);
  return texts;
}

function orderForInvoice(ctx: RequestContext, order: BlingOrder) {
  const store = storeOf(ctx);
  const book = fiscalBookOf(ctx.state, store);
  const unit = book.issuers.find((issuer) => issuer.active && issuer.uf === order.customer.uf) ?? null;
  const company = book.issuers.find((issuer) => issuer.systemKey === "company");
  return {
    orderNumber: order.number,
    revision: order.revision,
    customer: order.customer,
    issuer: { name: company?.legalName ?? store.name, document: company?.cnpj ?? "" },
    issuerUnit: unit && { label: unit.tradeName ?? unit.legalName, document: unit.cnpj, uf: unit.uf },
    volumes: order.volumes,
    invoices: storeEmissions(ctx)
      .filter((invoice) => invoice.orderNumber === order.number && invoice.document !== null)
      .map((invoice) => ({ id: invoice.id, number: invoice.document!.number, series: invoice.document!.series, status: invoice.document!.status, total: reaisOf(invoice.document!.totalCents) })),
    blocking: blockingOf(ctx, order),
    items: order.items.map((item) => ({ id: item.id, code: item.code, description: item.description, quantity: item.quantity, available: available(item), unit: item.unit, unitPrice: item.unitPrice })),
  };
}

function readLines(order: BlingOrder, items: unknown) {
  if (!Array.isArray(items) || items.length === 0) throw new HttpError(422, M.items);
  const seen = new Set<string>();
  return items.map((line: unknown) => {
    const { itemId, quantity } = (typeof line === "object" && line !== null ? line : {}) as { itemId?: unknown; quantity?: unknown };
    if (typeof itemId !== "string" || seen.has(itemId)) throw new HttpError(422, M.items);
    seen.add(itemId);
    const item = order.items.find((candidate) => candidate.id === itemId);
    if (!item) throw new HttpError(422, M.item);
    if (typeof quantity !== "number" || !Number.isFinite(quantity) || quantity <= 0 || quantity > available(item) || quantity > MAX_BLING_QUANTITY || typedDecimals(String(quantity)) > 4 || String(quantity).includes("e")) {
      throw new HttpError(422, M.quantity);
    }
    return { item, quantity };
  });
}

function readDiscount(value: unknown): number {
  if (typeof value !== "number" || !Number.isFinite(value) || value < 0 || value >= 100) throw new HttpError(422, M.discount);
  if (typedDecimals(String(value)) > 4 || String(value).includes("e")) throw new HttpError(422, M.discountDecimals);
  return value;
}

function prepare(ctx: RequestContext) {
  const store = storeOf(ctx);
  const body = bodyOf(ctx);
  const order = orderOf(ctx, ctx.params.number);
  if (typeof body.requestId !== "string" || !UUID.test(body.requestId)) throw new HttpError(400, M.requestId);
  const fingerprint = createHash("sha256").update(JSON.stringify([order.number, body.revision, body.items, body.discountPercent, body.natureId])).digest("hex");
  const requestKey = JSON.stringify([store.id, body.requestId]);
  const earlier = ctx.state.bling.prepareRequests.get(requestKey);
  if (earlier) {
    if (earlier.fingerprint !== fingerprint) throw new HttpError(422, M.requestReused);
    return json(toOrderInvoiceAnswer(ctx.state.bling.orderInvoices.find((invoice) => invoice.id === earlier.orderInvoiceId)!));
  }
  if (body.revision !== order.revision) throw new HttpError(409, M.revision);
  const blocking = blockingOf(ctx, order);
  if (blocking.length > 0) throw new HttpError(422, blocking[0]);
  const lines = readLines(order, body.items);
  const discount = readDiscount(body.discountPercent);
  const nature = ctx.state.bling.natures.find((candidate) => candidate.id === body.natureId);
  if (!nature) throw new HttpError(422, M.nature);

  const discountUnits = Math.round(discount * 10_000);
  let totalCents = 0;
  const priceAdjustments: StubOrderInvoice["priceAdjustments"] = [];
  for (const { item, quantity } of lines) {
    const priceUnits = discountedPriceUnits(item.unitPrice, discountUnits);
    const blingCents = blingPriceCents(priceUnits);
    // Bling writes the price with two decimals: one that rounds to nothing is no sale.
    if (blingCents <= 0) throw new HttpError(422, M.zeroPrice);
    const previewCents = lineCentsOfUnits(quantity, priceUnits);
    const blingLineCents = lineCentsOfUnits(quantity, BigInt(blingCents) * 100_000_000n);
    totalCents += blingLineCents;
    if (BigInt(blingCents) * 100_000_000n !== priceUnits) {
      priceAdjustments.push({
        code: item.code,
        previewUnitPrice: Number(priceUnits) / 10_000_000_000,
        blingUnitPrice: reaisOf(blingCents),
        previewTotal: reaisOf(previewCents),
        blingTotal: reaisOf(blingLineCents),
        difference: reaisOf(blingLineCents - previewCents),
      });
    }
  }
  const number = String(ctx.state.bling.nextInvoiceNumber++);
  // Bling's API gives the NF's sums; the taxes come with the XML after the emission.
  const fiscalTotals = {
    ...(Object.fromEntries(FISCAL_TOTAL_KEYS.map((key) => [key, null])) as Record<(typeof FISCAL_TOTAL_KEYS)[number], number | null>),
    products: reaisOf(totalCents), freight: 0, insurance: 0, discount: 0, expenses: 0,
    source: "api" as const,
  };
  const emission: StubOrderInvoice = {
    id: newId("oinv"),
    storeId: store.id,
    orderNumber: order.number,
    revision: 1,
    stage: "draft",
    document: { blingInvoiceId: newId("bnf"), number, series: "1", status: 1, totalCents, key: null, fiscalTotals },
    priceAdjustments,
    message: null,
    snapshot: {
      natureId: nature.id,
      natureDescription: nature.descricao,
      discountPercent: discount,
      lines: lines.map(({ item, quantity }) => ({ itemId: item.id, quantity })),
      preview: orderForInvoice(ctx, order),
    },
    createdByName: ctx.user?.name ?? "",
    createdAt: new Date().toISOString(),
    orderRevision: 0,
  };
  // The draft is a change of the order in Bling: a tab that read the order before must read it
  // again, and a draft prepared earlier goes stale.
  order.revision += 1;
  emission.orderRevision = order.revision;
  ctx.state.bling.orderInvoices.push(emission);
  ctx.state.bling.prepareRequests.set(requestKey, { fingerprint, orderInvoiceId: emission.id });
  return json(toOrderInvoiceAnswer(emission));
}

function emissionOf(ctx: RequestContext): StubOrderInvoice {
  const emission = storeEmissions(ctx).find((candidate) => candidate.id === ctx.params.id);
  if (!emission) throw new HttpError(404, M.notFound);
  return emission;
}

function send(ctx: RequestContext) {
  const emission = emissionOf(ctx);
  const body = bodyOf(ctx);
  if (body.accepted !== true) throw new HttpError(422, M.accepted);
  if (body.revision !== emission.revision) throw new HttpError(409, M.sendRevision);
  if (emission.stage !== "draft") throw new HttpError(409, M.notDraft);
  // The order as Bling has it now: another emission sent or authorised since this draft was
  // prepared, or an edit of the order, would invoice the same items twice.
  const order = findBlingOrder(ctx.state.bling.orders, storeOf(ctx).id, emission.orderNumber);
  if (!order) throw new HttpError(404, orderNotFoundMessage(emission.orderNumber));
  const blocking = blockingOf(ctx, order, emission);
  if (blocking.length > 0) throw new HttpError(409, blocking[0]);
  if (order.revision !== emission.orderRevision) throw new HttpError(409, M.orderChanged);
  for (const line of emission.snapshot.lines) {
    const item = order.items.find((candidate) => candidate.id === line.itemId);
    if (!item || line.quantity > available(item)) throw new HttpError(409, M.orderChanged);
  }
  emission.stage = "sending";
  emission.revision += 1;
  emission.document!.status = 8;
  emission.message = "NF-e enviada pelo Bling; aguardando o protocolo da SEFAZ.";
  return json(toOrderInvoiceAnswer(emission));
}

// SEFAZ authorises it: the order's items count as invoiced and the NF, with its duplicatas, is
// one that billing can charge.
function authorise(ctx: RequestContext, emission: StubOrderInvoice) {
  const store = storeOf(ctx);
  const document = emission.document!;
  const cnpj = fiscalBookOf(ctx.state, store).issuers.find((issuer) => issuer.systemKey === "company")?.cnpj ?? "";
  // The NF is dated on the shop's calendar day (after 21:00 in São Paulo UTC is already tomorrow),
  // read from the fiscal clock.
  const today = shopToday(new Date(fiscalNow(ctx.state.fiscal)));
  document.status = 5;
  document.key = accessKeyFor(cnpj, Number(document.number), 1, today);
  document.fiscalTotals = { ...document.fiscalTotals, source: "xml", icmsBase: 0, icms: 0, ipi: 0, pis: 0, cofins: 0, approximateTaxes: Math.round(document.totalCents * 0.1) / 100 };
  emission.stage = "issued";
  emission.revision += 1;
  emission.message = "NF-e autorizada pela SEFAZ.";
  const order = findBlingOrder(ctx.state.bling.orders, store.id, emission.orderNumber);
  if (order) {
    for (const line of emission.snapshot.lines) {
      const item = order.items.find((candidate) => candidate.id === line.itemId);
      if (item) item.invoiced = Math.round((item.invoiced + line.quantity) * 10_000) / 10_000;
    }
    order.revision += 1;
  }
  const preview = emission.snapshot.preview as { customer: { name: string; document: string } };
  ctx.state.bling.invoices.push({
    id: document.blingInvoiceId,
    storeId: store.id,
    unit: "matriz",
    issuer: fiscalBookOf(ctx.state, store).issuers.find((issuer) => issuer.systemKey === "company")?.legalName ?? store.name,
    number: document.number,
    series: document.series,
    issueDate: today,
    accessKey: document.key,
    status: 5,
    customer: { name: preview.customer.name, document: preview.customer.document, email: null },
    installments: duplicatasOf(document.totalCents, 2, today),
    totalCents: document.totalCents,
    chargedTitleId: null,
  });
}

function sync(ctx: RequestContext) {
  const emission = emissionOf(ctx);
  const { invoiceId } = bodyOf(ctx);
  if (invoiceId !== undefined && invoiceId !== null && (!Number.isSafeInteger(invoiceId) || (invoiceId as number) < 1)) throw new HttpError(400, M.invoiceId);
  if (emission.stage === "sending") {
    if (ctx.state.bling.syncsBeforeAuthorisation > 0) ctx.state.bling.syncsBeforeAuthorisation -= 1;
    else authorise(ctx, emission);
  }
  return json(toOrderInvoiceAnswer(emission));
}

function list(ctx: RequestContext) {
  const orderNumber = ctx.query.get("orderNumber");
  const status = ctx.query.get("status");
  if (orderNumber !== null && orderNumber !== "" && !ORDER_NUMBER_PATTERN.test(orderNumber)) throw new HttpError(400, M.orderFilter);
  if (status !== null && status !== "" && (!/^\d{1,2}$/.test(status) || Number(status) < 1 || Number(status) > 11)) throw new HttpError(400, M.status);
  const matches = storeEmissions(ctx)
    .filter((invoice) => !orderNumber || invoice.orderNumber === orderNumber)
    .filter((invoice) => !status || invoice.document?.status === Number(status))
    .sort((a, b) => b.createdAt.localeCompare(a.createdAt) || b.id.localeCompare(a.id));
  const page = paginate(matches, ctx.query);
  return json({ data: page.data.map(toOrderInvoiceAnswer), total: page.total });
}

const BASE = "/bling-invoices";

export const blingInvoiceRoutes: RouteDefinition[] = [
  { method: "GET", path: `${BASE}/orders/:number`, guards, handler: (ctx) => json(orderForInvoice(ctx, orderOf(ctx, ctx.params.number))) },
  { method: "GET", path: `${BASE}/operation-natures`, guards, handler: (ctx) => json(ctx.state.bling.natures) },
  { method: "POST", path: `${BASE}/orders/:number/prepare`, guards, handler: prepare },
  { method: "POST", path: `${BASE}/invoices/:id/send`, guards, handler: send },
  { method: "POST", path: `${BASE}/invoices/:id/sync`, guards, handler: sync },
  { method: "GET", path: `${BASE}/invoices`, guards, handler: list },
];
