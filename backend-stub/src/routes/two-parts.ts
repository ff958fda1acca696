// Two-part calculations of complementary billing: the Bling sellers and sales to calculate from,
// the simulation, the kept calculations with their notes, and the charge of each part (boletos or
// Pix, or for the NF part boletos already issued on the bank's site), which honours an
// Idempotency-Key so a retry after a lost answer charges once.

import type { RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { idempotent } from "../idempotency.js";
import { paginate } from "../paging.js";
import { isRealDay, isRealMoment } from "../dates.js";
import { json } from "../reply.js";
import { MAX_AMOUNT_CENTS } from "../bounds.js";
import { requireConnected } from "../erp/lookups.js";
import { productsCents } from "../erp/records.js";
import { chargeRows, chargeToCustomer, checkMethodReady, fiscalDocumentOf, incomeCategory, type ChargeMethod } from "../erp/charging.js";
import { blocksSaving, simulateTwoPart, UNRESOLVED_ISSUES_MESSAGE, type TwoPartFigures } from "../two-part/simulation.js";
import type { StubTwoPartCalculation } from "../two-part/records.js";
import { attachSiteBoletos, previewSiteBoletos } from "../two-part/site-boletos.js";
import { checkNotChargedElsewhere } from "../two-part/charged-elsewhere.js";
import { bodyOf, includesFolded, newId } from "../fields.js";
import { complementaryManagers } from "./complementary-billing.js";

const BASE = "/complementary-billing/two-parts";
const MAX_SEARCH_ROWS = 50;
const MAX_NOTE_LENGTH = 2000;
const CALCULATION_NOT_FOUND_MESSAGE = "Cálculo não encontrado.";

const readers = [...complementaryManagers, requireConnected];
const reais = (cents: number) => cents / 100;
const shortLabel = (source: StubTwoPartCalculation["source"]) => (source === "proposta" ? "Proposta" : "Pedido");
const labelOf = (calculation: StubTwoPartCalculation) => `${shortLabel(calculation.source)} ${calculation.sourceNumber}`;
/** The receivable of the NF part, whether its boletos are the store's own or the bank site's. */
const nfPartDescription = (calculation: StubTwoPartCalculation) => `${labelOf(calculation)} · parte da NF`;

function toCalculation(calculation: StubTwoPartCalculation) {
  return {
    id: calculation.id,
    source: calculation.source,
    sourceNumber: calculation.sourceNumber,
    customer: { name: calculation.customer.name },
    sellerName: calculation.sellerName,
    factorPercent: calculation.factorPercent,
    invoiceNumber: calculation.invoiceNumber,
    createdByName: calculation.createdByName,
    createdAt: calculation.createdAt,
    orderTotal: reais(calculation.orderTotalCents),
    nfPart: reais(calculation.nfPartCents),
    nfStatus: calculation.nfStatus,
    nfMethod: calculation.nfMethod,
    ipi: calculation.ipiCents === null ? null : reais(calculation.ipiCents),
    balance: reais(calculation.balanceCents),
    balanceStatus: calculation.balanceStatus,
    balanceMethod: calculation.balanceMethod,
    balanceFiscalDocument: calculation.balanceFiscalDocument,
    ...(calculation.nfDueDates ? { nfDueDates: calculation.nfDueDates.map((row) => ({ dueDate: row.dueDate, amount: reais(row.amountCents) })) } : {}),
    notes: calculation.notes,
  };
}

function toSimulation(figures: TwoPartFigures) {
  return {
    source: figures.source,
    number: figures.sale.number,
    date: figures.sale.date,
    customer: { name: figures.sale.customer.name },
    factorPercent: figures.factorPercent,
    invoiceNumber: figures.invoiceNumber,
    lines: figures.lines.map((line) => ({ code: line.code, quantity: line.quantity, unitPrice: reais(line.unitPriceCents), nfUnitPrice: reais(line.nfUnitPriceCents), nfTotal: reais(line.nfTotalCents) })),
    orderTotal: reais(figures.orderTotalCents),
    nfPart: reais(figures.nfPartCents),
    ipi: figures.ipiCents === null ? null : reais(figures.ipiCents),
    balance: reais(figures.balanceCents),
    issues: figures.issues,
  };
}

/** A decimal amount of the query ("1500" or "1500.5"), in centavos. */
function amountParam(ctx: RequestContext, name: string): number | null {
  const raw = ctx.query.get(name);
  if (raw === null || raw === "") return null;
  const match = /^(\d{1,9})(?:\.(\d{1,2}))?$/.exec(raw);
  if (!match) throw new HttpError(400, `Parâmetro ${name} inválido: use um valor como 1500.50.`);
  const cents = Number(match[1]) * 100 + Number((match[2] ?? "").padEnd(2, "0"));
  if (cents > MAX_AMOUNT_CENTS) throw new HttpError(400, `Parâmetro ${name} inválido: use um valor como 1500.50.`);
  return cents;
}

function textParam(ctx: RequestContext, name: string): string | null {
  const raw = ctx.query.get(name)?.trim() ?? "";
  return raw === "" ? null : raw;
}

function storeCalculations(ctx: RequestContext) {
  return ctx.state.twoPart.calculations.filter((calculation) => calculation.storeId === ctx.store?.id);
}

function findCalculation(ctx: RequestContext): StubTwoPartCalculation {
  const found = storeCalculations(ctx).find((calculation) => calculation.id === ctx.params.id);
  if (!found) throw new HttpError(404, CALCULATION_NOT_FOUND_MESSAGE);
  return found;
}

const digitsOf = (text: string | null) => (text ?? "").replace(/\D/g, "");

function listCalculations(ctx: RequestContext) {
  const search = textParam(ctx, "search");
  const seller = textParam(ctx, "seller");
  const min = amountParam(ctx, "minTotal");
  const max = amountParam(ctx, "maxTotal");
  const moment = (name: string) => {
    const raw = textParam(ctx, name);
    if (raw !== null && !isRealMoment(raw)) throw new HttpError(400, `Parâmetro ${name} inválido: use uma data e hora ISO.`);
    return raw === null ? null : Date.parse(raw);
  };
  const from = moment("from");
  const to = moment("to");
  const matches = storeCalculations(ctx)
    .filter((calculation) => {
      if (search !== null) {
        const digits = digitsOf(search);
        const byText = includesFolded(calculation.customer.name, search) || calculation.sourceNumber === search;
        const byDocument = digits.length >= 3 && digitsOf(calculation.customer.document).includes(digits);
        if (!byText && !byDocument) return false;
      }
      if (seller !== null && !includesFolded(calculation.sellerName, seller)) return false;
      if (min !== null && calculation.orderTotalCents < min) return false;
      if (max !== null && calculation.orderTotalCents > max) return false;
      const created = Date.parse(calculation.createdAt);
      return (from === null || created >= from) && (to === null || created < to);
    })
    .sort((a, b) => b.createdAt.localeCompare(a.createdAt));
  const page = paginate(matches, ctx.query);
  return json({ data: page.data.map(toCalculation), total: page.total });
}

function listSellers(ctx: RequestContext) {
  return json(ctx.state.erp.sellers.filter((seller) => seller.storeId === ctx.store?.id).map(({ id, name }) => ({ id, name })));
}

function searchSales(ctx: RequestContext) {
  const source = ctx.query.get("source");
  if (source !== "pedido" && source !== "proposta") throw new HttpError(400, "Parâmetro source inválido: use pedido ou proposta.");
  const q = textParam(ctx, "q");
  const sellerRaw = textParam(ctx, "sellerId");
  if (sellerRaw !== null && !/^\d{1,9}$/.test(sellerRaw)) throw new HttpError(400, "Parâmetro sellerId inválido.");
  const min = amountParam(ctx, "minTotal");
  const max = amountParam(ctx, "maxTotal");
  const day = (name: string) => {
    const raw = textParam(ctx, name);
    if (raw !== null && !isRealDay(raw)) throw new HttpError(400, `Parâmetro ${name} inválido: use AAAA-MM-DD.`);
    return raw;
  };
  const from = day("from");
  const to = day("to");
  if (from !== null && to !== null && from > to) throw new HttpError(400, "O período começa depois de terminar.");
  const found = ctx.state.erp.sales
    .filter((sale) => {
      if (sale.storeId !== ctx.store?.id || sale.kind !== source) return false;
      const total = productsCents(sale.lines) + sale.freightCents;
      if (q !== null) {
        const digits = digitsOf(q);
        const byDocument = digits.length >= 3 && digitsOf(sale.customer.document).includes(digits);
        if (!includesFolded(sale.customer.name, q) && sale.number !== q && !byDocument) return false;
      }
      if (sellerRaw !== null && sale.sellerId !== Number(sellerRaw)) return false;
      if ((min !== null && total < min) || (max !== null && total > max)) return false;
      return (from === null || sale.date >= from) && (to === null || sale.date <= to);
    })
    .sort((a, b) => b.date.localeCompare(a.date) || b.number.localeCompare(a.number));
  return json({
    rows: found.slice(0, MAX_SEARCH_ROWS).map((sale) => ({
      source: sale.kind, number: sale.number, date: sale.date, customerName: sale.customer.name || null, document: sale.customer.document,
      total: reais(productsCents(sale.lines) + sale.freightCents), situation: sale.situation,
    })),
    truncated: found.length > MAX_SEARCH_ROWS,
  });
}

function noteOf(ctx: RequestContext, value: unknown) {
  const text = typeof value === "string" ? value.trim() : "";
  if (text.length > MAX_NOTE_LENGTH) throw new HttpError(422, `A anotação tem no máximo ${MAX_NOTE_LENGTH} caracteres.`);
  return text === "" ? null : { id: newId("note"), text, authorName: ctx.user!.name, createdAt: new Date().toISOString() };
}

function saveCalculation(ctx: RequestContext) {
  const body = bodyOf(ctx);
  if (body.note !== undefined && typeof body.note !== "string") throw new HttpError(422, "Anotação inválida.");
  const figures = simulateTwoPart(ctx, body);
  if (blocksSaving(figures.issues)) throw new HttpError(422, UNRESOLVED_ISSUES_MESSAGE);
  const note = noteOf(ctx, body.note);
  const seller = ctx.state.erp.sellers.find((candidate) => candidate.storeId === ctx.store?.id && candidate.id === figures.sale.sellerId);
  const calculation: StubTwoPartCalculation = {
    id: newId("calc"), storeId: ctx.store!.id, source: figures.source, sourceNumber: figures.sale.number,
    customer: { ...figures.sale.customer }, sellerName: seller?.name ?? null, factorPercent: figures.factorPercent,
    invoiceNumber: figures.invoiceNumber, createdByName: ctx.user!.name, createdAt: new Date().toISOString(),
    orderTotalCents: figures.orderTotalCents, nfPartCents: figures.nfPartCents, nfStatus: "a_cobrar", nfMethod: null,
    ipiCents: figures.ipiCents, balanceChargedBeforeCents: figures.balanceChargedBeforeCents, balanceCents: figures.balanceCents, balanceStatus: "a_cobrar", balanceMethod: null,
    balanceFiscalDocument: null, nfDueDates: figures.nfDueDates, notes: note ? [note] : [],
  };
  ctx.state.twoPart.calculations.push(calculation);
  return json(toCalculation(calculation), 201);
}

function addNote(ctx: RequestContext) {
  const calculation = findCalculation(ctx);
  const text = bodyOf(ctx).text;
  if (text !== undefined && typeof text !== "string") throw new HttpError(422, "Anotação inválida.");
  const note = noteOf(ctx, text);
  if (!note) throw new HttpError(422, "Escreva a anotação.");
  calculation.notes.push(note);
  return json(note, 201);
}

function chargePart(ctx: RequestContext) {
  const calculation = findCalculation(ctx);
  const body = bodyOf(ctx);
  const part = body.part;
  if (part !== "nf" && part !== "saldo") throw new HttpError(422, "Parte inválida: use nf ou saldo.");
  const method = body.method as ChargeMethod;
  if (method !== "pix" && method !== "boleto") throw new HttpError(422, "Forma de cobrança inválida: use pix ou boleto.");
  const status = part === "nf" ? calculation.nfStatus : calculation.balanceStatus;
  if (status !== "a_cobrar") throw new HttpError(409, "Esta parte já foi cobrada.");
  const amountCents = part === "nf" ? calculation.nfPartCents : calculation.balanceCents;
  if (amountCents <= 0) throw new HttpError(409, "Esta parte não tem valor a cobrar.");
  checkNotChargedElsewhere(ctx, calculation, part);
  let fiscalDocument: string | null = null;
  if (part === "saldo") fiscalDocument = fiscalDocumentOf(body.fiscalDocument);
  else if (body.fiscalDocument !== undefined) throw new HttpError(422, "A parte da NF não leva documento fiscal.");
  const categoryId = incomeCategory(ctx, body.categoryId);
  const rows = chargeRows(body, amountCents, method, "A soma das parcelas difere do valor da parte.");
  checkMethodReady(ctx, method);

  const charged = chargeToCustomer(ctx, {
    method, categoryId, rows, customerDocument: calculation.customer.document,
    description: part === "nf" ? nfPartDescription(calculation) : `${labelOf(calculation)} · saldo (${fiscalDocument})`,
  });
  if (part === "nf") Object.assign(calculation, { nfStatus: "cobrada", nfMethod: method });
  else Object.assign(calculation, { balanceStatus: "cobrada", balanceMethod: method, balanceFiscalDocument: fiscalDocument });
  return json({ calculation: toCalculation(calculation), ...charged }, 201);
}

function attachToNfPart(ctx: RequestContext) {
  const calculation = findCalculation(ctx);
  if (calculation.nfStatus === "a_cobrar") checkNotChargedElsewhere(ctx, calculation, "nf");
  const attached = attachSiteBoletos(ctx, calculation, bodyOf(ctx), nfPartDescription(calculation));
  return json({ calculation: toCalculation(calculation), ...attached }, 201);
}

export const twoPartRoutes: RouteDefinition[] = [
  { method: "GET", path: BASE, guards: complementaryManagers, handler: listCalculations },
  { method: "GET", path: `${BASE}/bling-sellers`, guards: readers, handler: listSellers },
  { method: "GET", path: `${BASE}/bling-search`, guards: readers, handler: searchSales },
  { method: "POST", path: `${BASE}/simulate`, guards: readers, handler: (ctx) => json(toSimulation(simulateTwoPart(ctx, bodyOf(ctx)))) },
  { method: "POST", path: BASE, guards: readers, handler: saveCalculation },
  { method: "GET", path: `${BASE}/:id`, guards: complementaryManagers, handler: (ctx) => json(toCalculation(findCalculation(ctx))) },
  { method: "POST", path: `${BASE}/:id/notes`, guards: complementaryManagers, handler: addNote },
  { method: "POST", path: `${BASE}/:id/charges`, guards: complementaryManagers, handler: idempotent(chargePart) },
  { method: "POST", path: `${BASE}/:id/bb-preview`, guards: complementaryManagers, handler: (ctx) => json(previewSiteBoletos(ctx, findCalculation(ctx), bodyOf(ctx))) },
  { method: "POST", path: `${BASE}/:id/attach-bb`, guards: complementaryManagers, handler: idempotent(attachToNfPart) },
];
