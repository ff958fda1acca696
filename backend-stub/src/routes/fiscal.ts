// The store's fiscal registers: operation natures, NF-e issuers, and the NFC-e numbers that were
// skipped with their inutilisation at SEFAZ. Anyone of the store reads them; only admins and
// managers change them, and every change is held to the rules the interface's forms state.

import type { RequestContext, RouteDefinition } from "../context.js";
import { requireFeature } from "../features.js";
import { HttpError } from "../errors.js";
import { fiscalBookOf } from "../fiscal/book.js";
import { gapHolding, INUTILIZED_STATUS, nfceGaps } from "../fiscal/gaps.js";
import { ISSUER_MESSAGES, isValidCnpj, issuerFromBody, NATURE_MESSAGES, natureFromBody, nfceNatureProblem } from "../fiscal/rules.js";
import { requireRole } from "../guards.js";
import { json } from "../reply.js";
import { nfceSeriesOf } from "../fiscal/numbering.js";
import type { StubStore } from "../records.js";
import { STORE_NOT_FOUND_MESSAGE } from "./settings.js";
import { bodyOf, newId } from "../fields.js";

const INUTILIZATION_MESSAGES = {
  series: "Série diferente da série da NFC-e da loja.",
  range: "Informe a faixa: o primeiro número precisa ser menor ou igual ao último.",
  outsideGap: "A faixa precisa estar dentro de uma faixa de números pulados.",
  reason: "A justificativa precisa ter de 15 a 255 letras.",
} as const;

const managers = requireRole("admin", "manager");
const nfceOn = requireFeature("nfce");

function storeOf(ctx: RequestContext): StubStore {
  if (!ctx.store) throw new HttpError(404, STORE_NOT_FOUND_MESSAGE);
  return ctx.store;
}

const bookOf = (ctx: RequestContext) => fiscalBookOf(ctx.state, storeOf(ctx));
const storeSales = (ctx: RequestContext) => ctx.state.sales.filter((sale) => sale.storeId === storeOf(ctx).id);

function gapsAnswer(ctx: RequestContext) {
  const store = storeOf(ctx);
  const environment = store.company?.nfceEnvironment === "producao" ? 1 : 2;
  const series = nfceSeriesOf(store.company);
  return { series, environment, ...nfceGaps(storeSales(ctx), bookOf(ctx).inutilizations, series) };
}

function natureOf(ctx: RequestContext, id: string | undefined) {
  const nature = bookOf(ctx).natures.find((candidate) => candidate.id === id);
  if (!nature) throw new HttpError(404, NATURE_MESSAGES.notFound);
  return nature;
}

function issuerOf(ctx: RequestContext, id: string | undefined) {
  const issuer = bookOf(ctx).issuers.find((candidate) => candidate.id === id);
  if (!issuer) throw new HttpError(404, ISSUER_MESSAGES.notFound);
  return issuer;
}

function inutilize(ctx: RequestContext) {
  const body = bodyOf(ctx);
  const { series, from, to, reason } = body;
  if (series !== nfceSeriesOf(storeOf(ctx).company)) throw new HttpError(422, INUTILIZATION_MESSAGES.series);
  if (!Number.isInteger(from) || !Number.isInteger(to) || (from as number) < 1 || (from as number) > (to as number)) {
    throw new HttpError(422, INUTILIZATION_MESSAGES.range);
  }
  const trimmed = typeof reason === "string" ? reason.trim() : "";
  if (trimmed.length < 15 || trimmed.length > 255) throw new HttpError(422, INUTILIZATION_MESSAGES.reason);
  if (!gapHolding(gapsAnswer(ctx).gaps, from as number, to as number)) throw new HttpError(422, INUTILIZATION_MESSAGES.outsideGap);
  const request = {
    id: newId("inut"),
    series: series as number,
    numberFrom: from as number,
    numberTo: to as number,
    createdAt: new Date().toISOString(),
    statusCode: INUTILIZED_STATUS,
    protocol: "1352" + String(from).padStart(11, "0"),
    statusMessage: "Inutilização de número homologado",
  };
  bookOf(ctx).inutilizations.unshift(request);
  return json(request, 201);
}

export const fiscalRoutes: RouteDefinition[] = [
  { method: "GET", path: "/fiscal/nfce/gaps", guards: [nfceOn, managers], handler: (ctx) => json(gapsAnswer(ctx)) },
  { method: "GET", path: "/fiscal/nfce/inutilizations", guards: [nfceOn, managers], handler: (ctx) => json(bookOf(ctx).inutilizations) },
  { method: "POST", path: "/fiscal/nfce/inutilizations", guards: [nfceOn, managers], handler: inutilize },

  { method: "GET", path: "/fiscal/operation-natures", handler: (ctx) => json(bookOf(ctx).natures) },
  {
    method: "POST",
    path: "/fiscal/operation-natures",
    guards: [managers],
    handler: (ctx) => {
      const nature = { id: newId("nature"), ...natureFromBody(bodyOf(ctx), null), usedByNfce: false };
      bookOf(ctx).natures.push(nature);
      return json(nature, 201);
    },
  },
  {
    method: "PUT",
    path: "/fiscal/operation-natures/nfce",
    guards: [managers],
    handler: (ctx) => {
      const chosen = natureOf(ctx, bodyOf(ctx).natureId as string | undefined);
      const problem = nfceNatureProblem(chosen);
      if (problem !== null) throw new HttpError(422, problem);
      for (const nature of bookOf(ctx).natures) nature.usedByNfce = nature === chosen;
      return json(chosen);
    },
  },
  {
    method: "PATCH",
    path: "/fiscal/operation-natures/:id",
    guards: [managers],
    handler: (ctx) => {
      const nature = natureOf(ctx, ctx.params.id);
      const changed = natureFromBody(bodyOf(ctx), nature);
      // The nature that every NFC-e carries cannot be turned into one the NFC-e refuses.
      const problem = nature.usedByNfce ? nfceNatureProblem(changed) : null;
      if (problem !== null) throw new HttpError(422, problem);
      return json(Object.assign(nature, changed));
    },
  },

  { method: "GET", path: "/fiscal/issuers", guards: [managers], handler: (ctx) => json(bookOf(ctx).issuers) },
  {
    method: "POST",
    path: "/fiscal/issuers",
    guards: [managers],
    handler: (ctx) => {
      const body = bodyOf(ctx);
      const cnpj = typeof body.cnpj === "string" ? body.cnpj : "";
      if (!isValidCnpj(cnpj)) throw new HttpError(422, ISSUER_MESSAGES.cnpj);
      if (bookOf(ctx).issuers.some((issuer) => issuer.cnpj === cnpj)) throw new HttpError(409, ISSUER_MESSAGES.cnpjTaken);
      const issuer = { id: newId("issuer"), cnpj, systemKey: null, ...issuerFromBody(body, null) };
      bookOf(ctx).issuers.push(issuer);
      return json(issuer, 201);
    },
  },
  {
    method: "PATCH",
    path: "/fiscal/issuers/:id",
    guards: [managers],
    handler: (ctx) => {
      const issuer = issuerOf(ctx, ctx.params.id);
      const body = bodyOf(ctx);
      if ("cnpj" in body && body.cnpj !== issuer.cnpj) throw new HttpError(422, ISSUER_MESSAGES.cnpjFixed);
      const changed = issuerFromBody(body, issuer);
      // The company's issuer takes its data from the company tab; only whether it is offered changes here.
      if (issuer.systemKey === "company" && (Object.keys(changed) as (keyof typeof changed)[]).some((key) => key !== "active" && changed[key] !== issuer[key])) {
        throw new HttpError(422, ISSUER_MESSAGES.companyMirror);
      }
      return json(Object.assign(issuer, changed));
    },
  },
];
