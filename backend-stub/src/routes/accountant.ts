// The accountant's package: the accountant's data, the month's preview, the ZIP, the e-mailed
// link and the list of what was sent, for the store manager (admin and manager; no feature
// needed); and the public page's reads behind the link's token, which need no session.

import { randomBytes } from "node:crypto";
import type { RequestContext, RouteDefinition } from "../context.js";
import { idempotent } from "../idempotency.js";
import { HttpError } from "../errors.js";
import { requireRole } from "../guards.js";
import { isRealDay } from "../dates.js";
import { endOfShopDay, shopDayPlus, shopToday } from "../shop-day.js";
import { download, json } from "../reply.js";
import type { StubAccountant, StubSentPackage } from "../accountant/records.js";
import { closingExclusion, monthLabel, packageArchive, packageCounts, packageFileName, pendingDocuments } from "../accountant/package.js";
import { bodyOf } from "../fields.js";

const NO_ACCOUNTANT_MESSAGE = "Cadastre o contador antes de enviar o pacote.";
const LINK_NOT_FOUND_MESSAGE = "Link não encontrado.";
const MAX_LINK_DAYS = 90;
const MAX_OFFICE_LENGTH = 120;

const managers = [requireRole("admin", "manager")];
const MONTH = /^\d{4}-(0[1-9]|1[0-2])$/;
const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

const storeId = (ctx: RequestContext) => ctx.store?.id ?? "";
const accountantOf = (ctx: RequestContext) => ctx.state.accountant.accountants.find((accountant) => accountant.storeId === storeId(ctx));

function accountantAnswer(accountant: StubAccountant) {
  const { storeId: _store, ...answer } = accountant;
  return answer;
}

function monthOf(value: unknown, status: 400 | 422): string {
  if (value === null || value === undefined || value === "") throw new HttpError(status, "Informe o mês (AAAA-MM).");
  if (typeof value !== "string" || !MONTH.test(value)) throw new HttpError(status, "Mês inválido: use AAAA-MM.");
  return value;
}

function wholeNumber(value: unknown, range: [number, number], messages: { notWhole: string; low: string; high: string }): number {
  if (typeof value !== "number" || !Number.isInteger(value)) throw new HttpError(422, messages.notWhole);
  if (value < range[0]) throw new HttpError(422, messages.low);
  if (value > range[1]) throw new HttpError(422, messages.high);
  return value;
}

function saveAccountant(ctx: RequestContext) {
  const body = bodyOf(ctx);
  const name = typeof body.name === "string" ? body.name.trim() : "";
  if (name.length < 2) throw new HttpError(422, "Informe o nome do contador");
  const email = typeof body.email === "string" ? body.email.trim() : "";
  if (!EMAIL.test(email)) throw new HttpError(422, "E-mail inválido");
  if (body.office !== undefined && body.office !== null && typeof body.office !== "string") throw new HttpError(422, "Escritório inválido.");
  const office = typeof body.office === "string" && body.office.trim() !== "" ? body.office.trim() : null;
  if (office !== null && office.length > MAX_OFFICE_LENGTH) throw new HttpError(422, `O escritório tem no máximo ${MAX_OFFICE_LENGTH} caracteres.`);
  const linkValidityDays = wholeNumber(body.linkValidityDays, [1, MAX_LINK_DAYS], { notWhole: "Dias inteiros", low: "Pelo menos 1 dia", high: "No máximo 90 dias" });
  if (typeof body.autoSendEnabled !== "boolean") throw new HttpError(422, "Informe se o envio automático está ligado.");
  const autoSendDay = wholeNumber(body.autoSendDay, [1, 28], { notWhole: "Dia inteiro", low: "De 1 a 28", high: "De 1 a 28" });
  const saved = accountantOf(ctx);
  const accountant: StubAccountant = {
    id: saved?.id ?? `acct-${randomBytes(6).toString("hex")}`,
    storeId: storeId(ctx),
    name,
    email,
    office,
    linkValidityDays,
    autoSendEnabled: body.autoSendEnabled,
    autoSendDay,
    autoSendStatus: saved?.autoSendStatus ?? null,
    autoSendMessage: saved?.autoSendMessage ?? null,
  };
  const list = ctx.state.accountant.accountants;
  if (saved) list.splice(list.indexOf(saved), 1, accountant);
  else list.push(accountant);
  return json(accountantAnswer(accountant));
}

function preview(ctx: RequestContext) {
  const month = monthOf(ctx.query.get("month"), 400);
  return json({
    counts: packageCounts(ctx.state, storeId(ctx), month),
    closingExclusion: closingExclusion(ctx.state, storeId(ctx), month),
    pendingDocuments: pendingDocuments(ctx.state, storeId(ctx), month),
  });
}

function packageFile(ctx: RequestContext) {
  const month = monthOf(ctx.query.get("month"), 400);
  return download(packageArchive(ctx.state, storeId(ctx), month), { contentType: "application/zip", filename: packageFileName(month) });
}


function send(ctx: RequestContext) {
  const accountant = accountantOf(ctx);
  if (!accountant) throw new HttpError(409, NO_ACCOUNTANT_MESSAGE);
  const body = bodyOf(ctx);
  const month = monthOf(body.month, 422);
  const today = shopToday();
  let expiresOn = shopDayPlus(accountant.linkValidityDays);
  if (body.expiresOn !== undefined && body.expiresOn !== null) {
    if (!isRealDay(body.expiresOn)) throw new HttpError(422, "Data de validade inválida.");
    if (body.expiresOn < today) throw new HttpError(422, "O link não pode vencer antes de hoje.");
    if (body.expiresOn > shopDayPlus(MAX_LINK_DAYS)) throw new HttpError(422, `O link vale no máximo ${MAX_LINK_DAYS} dias.`);
    expiresOn = body.expiresOn;
  }
  const token = randomBytes(24).toString("base64url");
  const sent: StubSentPackage = {
    id: `pkg-${randomBytes(6).toString("hex")}`,
    storeId: storeId(ctx),
    month,
    createdAt: new Date().toISOString(),
    recipientEmail: accountant.email,
    // The link lives to the end of its last day in São Paulo.
    expiresAt: new Date(endOfShopDay(expiresOn)).toISOString(),
    downloadCount: 0,
    origin: "manual",
    token,
  };
  ctx.state.accountant.packages.push(sent);
  return json({ url: `${ctx.state.accountant.publicSiteUrl}/pacote-contador/?t=${encodeURIComponent(token)}` });
}

function sentList(ctx: RequestContext) {
  return json(
    ctx.state.accountant.packages
      .filter((sent) => sent.storeId === storeId(ctx))
      .sort((a, b) => b.createdAt.localeCompare(a.createdAt))
      .map(({ id, month, createdAt, recipientEmail, expiresAt, downloadCount, origin }) => ({ id, month, createdAt, recipientEmail, expiresAt, downloadCount, origin })),
  );
}

function livePackage(ctx: RequestContext): StubSentPackage {
  const sent = ctx.state.accountant.packages.find((candidate) => candidate.token === ctx.params.token);
  if (!sent) throw new HttpError(404, LINK_NOT_FOUND_MESSAGE);
  if (Date.parse(sent.expiresAt) < Date.now()) {
    const [year, month, day] = shopToday(new Date(sent.expiresAt)).split("-");
    throw new HttpError(410, `Este link venceu em ${day}/${month}/${year}. Peça um novo à loja.`);
  }
  return sent;
}

function publicPackage(ctx: RequestContext) {
  const sent = livePackage(ctx);
  const store = ctx.state.stores.find((candidate) => candidate.id === sent.storeId);
  return json({ storeName: store?.tradeName || store?.name || "", month: sent.month, monthLabel: monthLabel(sent.month), counts: packageCounts(ctx.state, sent.storeId, sent.month), expiresAt: sent.expiresAt });
}

function publicDownload(ctx: RequestContext) {
  const sent = livePackage(ctx);
  sent.downloadCount += 1;
  return download(packageArchive(ctx.state, sent.storeId, sent.month), { contentType: "application/zip", filename: packageFileName(sent.month) });
}

export const accountantRoutes: RouteDefinition[] = [
  { method: "GET", path: "/accountant", guards: managers, handler: (ctx) => json({ accountant: accountantOf(ctx) ? accountantAnswer(accountantOf(ctx)!) : null }) },
  { method: "PUT", path: "/accountant", guards: managers, handler: saveAccountant },
  { method: "GET", path: "/accountant/package/preview", guards: managers, handler: preview },
  { method: "GET", path: "/accountant/package", guards: managers, handler: packageFile },
  // The accountant gets one e-mail per link, also when the answer was lost and the page sent it again.
  { method: "POST", path: "/accountant/package/send", guards: managers, handler: idempotent(send) },
  { method: "GET", path: "/accountant/packages", guards: managers, handler: sentList },
  { method: "GET", path: "/accountant/public/:token", public: true, handler: publicPackage },
  { method: "GET", path: "/accountant/public/:token/download", public: true, handler: publicDownload },
];
