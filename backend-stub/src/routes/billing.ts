// The billing resource: the store's bank agreement, the boletos of a receivable title and of one
// installment, the boletos themselves (status, PDF, write-off, e-mail, link), the log of sends to
// the customer and the customer's public page. Staff calls are the store manager's (admin and
// manager) and need the store's "billing" feature; registrations, e-mails and logged sends honour
// an Idempotency-Key, so a retry after a lost answer never registers a boleto (or pays its bank
// fee), e-mails the customer or logs a send twice.

import { randomBytes } from "node:crypto";
import type { Guard, RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { requireRole } from "../guards.js";
import { idempotent } from "../idempotency.js";
import { json, noContent, text, download } from "../reply.js";
import { registerCharge } from "../billing/bank.js";
import { boletosPdf } from "../billing/pdf.js";
import { refreshCharge } from "../billing/refresh.js";
import { BANK_NAMES, openCentsOf, reais, toChargeAnswer, toSendLogAnswer, type StubCharge, type StubReceivableTitle, type StubSendLog } from "../billing/records.js";
import {
  activeCharge,
  findCharge,
  findInstallment,
  findTitle,
  installmentProblems,
  latestCharge,
  NO_BOLETO_YET_MESSAGE,
  PUBLIC_LINK_NOT_FOUND_MESSAGE,
  requireAccount,
  SEND_LOG_NOT_FOUND_MESSAGE,
  storeAccount,
  titleCustomer,
} from "../billing/rules.js";
import { bodyOf, newId } from "../fields.js";
import { pixShareLink } from "../two-part/pix-link.js";
import { refuseControlCharacters } from "../text-bounds.js";

const BILLING_OFF_MESSAGE = "A cobrança por boleto não está habilitada nesta loja.";
const NO_EMAIL_MESSAGE = "O cliente não tem e-mail no cadastro.";
const MAX_CHARGE_IDS = 100;
// The bank refuses a write-off in the first half hour after the registration.
const WRITE_OFF_WAIT_MS = 30 * 60_000;

const billingOn: Guard = (ctx) => {
  const flag = ctx.store?.features?.find((feature) => feature.featureKey === "billing");
  if (flag && !flag.enabled) throw new HttpError(403, BILLING_OFF_MESSAGE);
};
export const staff = [requireRole("admin", "manager"), billingOn];

function activeCharges(ctx: RequestContext, title: StubReceivableTitle): StubCharge[] {
  return title.installments.flatMap((installment) => activeCharge(ctx, installment.id) ?? []);
}

function openCharges(ctx: RequestContext, title: StubReceivableTitle): StubCharge[] {
  return activeCharges(ctx, title).filter((charge) => charge.status === "registrado");
}

function getAccount(ctx: RequestContext) {
  const account = storeAccount(ctx);
  // No agreement yet: an empty answer, which the interface reads as none.
  return account ? json(account) : text("", 200, "application/json");
}

function titlePreview(ctx: RequestContext) {
  const title = findTitle(ctx, ctx.params.id);
  const account = storeAccount(ctx);
  const customer = titleCustomer(ctx, title);
  return json({
    description: title.description,
    payer: customer ? { name: customer.name } : null,
    email: customer?.email ?? null,
    bank: account ? BANK_NAMES[account.provider] : null,
    environment: account?.environment ?? "homologacao",
    installmentCount: title.installments.length,
    installments: title.installments.map((installment) => {
      const charge = activeCharge(ctx, installment.id);
      return {
        installmentId: installment.id,
        number: installment.number,
        dueDate: installment.dueDate,
        // What a boleto asks: its own amount, or what is still open of an open instalment.
        amount: reais(charge ? charge.amountCents : installment.status === "aberta" ? openCentsOf(installment) : installment.amountCents),
        chargeId: charge?.id ?? null,
        nossoNumero: charge?.nossoNumero ?? null,
        problems: charge ? [] : installmentProblems(ctx, title, installment).map(({ message }) => ({ message })),
      };
    }),
  });
}

function registerTitle(ctx: RequestContext) {
  const title = findTitle(ctx, ctx.params.id);
  const account = requireAccount(ctx);
  const outcomes = title.installments.map((installment) => {
    const base = { installmentId: installment.id, number: installment.number };
    if (activeCharge(ctx, installment.id)) return { ...base, outcome: "ja_tinha", message: null };
    const problems = installmentProblems(ctx, title, installment);
    const refusal = problems[0]?.message ?? ctx.state.billing.bankRefusals.get(installment.id);
    if (refusal) return { ...base, outcome: "falhou", message: refusal };
    registerCharge(ctx.state.billing, account, title, installment, newId("chg"));
    return { ...base, outcome: "emitido", message: null };
  });
  return json(outcomes);
}

function installmentPreview(ctx: RequestContext) {
  const { title, installment } = findInstallment(ctx, ctx.params.id);
  const account = storeAccount(ctx);
  const customer = titleCustomer(ctx, title);
  const address = customer?.address;
  return json({
    amount: reais(openCentsOf(installment)),
    listAmount: null,
    dueDate: installment.dueDate,
    latePenaltyPercent: 2,
    monthlyInterestPercent: 1,
    afterDue: account?.provider === "bb" && account.afterDueAction ? { action: account.afterDueAction, days: account.afterDueDays } : null,
    payer: customer
      ? {
          name: customer.name,
          document: customer.document ?? "",
          address: [address?.street, address?.number].filter(Boolean).join(", "),
          neighborhood: address?.neighborhood ?? "",
          city: address?.city ?? "",
          state: address?.state ?? "",
          email: customer.email ?? "",
        }
      : null,
    bank: account ? BANK_NAMES[account.provider] : "banco",
    beneficiary: ctx.store?.name ?? null,
    environment: account?.environment ?? "homologacao",
    problems: activeCharge(ctx, installment.id) ? [{ code: "has_boleto", message: "Esta parcela já tem boleto registrado." }] : installmentProblems(ctx, title, installment),
  });
}

function registerInstallment(ctx: RequestContext) {
  const { title, installment } = findInstallment(ctx, ctx.params.id);
  const account = requireAccount(ctx);
  if (activeCharge(ctx, installment.id)) throw new HttpError(409, "Esta parcela já tem boleto registrado.");
  const problem = installmentProblems(ctx, title, installment)[0];
  if (problem) throw new HttpError(422, problem.message);
  const refusal = ctx.state.billing.bankRefusals.get(installment.id);
  if (refusal) throw new HttpError(422, refusal);
  return json(toChargeAnswer(registerCharge(ctx.state.billing, account, title, installment, newId("chg"))), 201);
}

function listCharges(ctx: RequestContext) {
  const raw = ctx.query.get("installmentIds") ?? "";
  const ids = raw.split(",").filter((id) => id !== "");
  if (ids.length === 0) throw new HttpError(400, "Informe as parcelas em installmentIds.");
  if (ids.length > MAX_CHARGE_IDS) throw new HttpError(400, `No máximo ${MAX_CHARGE_IDS} parcelas por consulta.`);
  const wanted = new Set(ids);
  return json(ctx.state.billing.charges.filter((charge) => charge.storeId === ctx.store?.id && wanted.has(charge.installmentId)).map(toChargeAnswer));
}

function cancelCharge(ctx: RequestContext) {
  const charge = findCharge(ctx, ctx.params.id);
  if (charge.status !== "registrado") throw new HttpError(409, "Só um boleto em aberto pode ser baixado.");
  if (Date.now() - Date.parse(charge.registeredAt) < WRITE_OFF_WAIT_MS) throw new HttpError(409, "O banco só aceita a baixa 30 minutos depois do registro.");
  charge.status = "baixado";
  return json(toChargeAnswer(charge));
}

function pdfLines(ctx: RequestContext, title: StubReceivableTitle, charges: readonly StubCharge[]): string[] {
  return [
    ctx.state.stores.find((store) => store.id === title.storeId)?.name ?? "",
    title.description,
    ...charges.map((charge) => `${charge.dueDate}  R$ ${reais(charge.amountCents).toFixed(2)}  ${charge.linhaDigitavel ?? ""}`),
  ];
}

function carnePdf(ctx: RequestContext) {
  const title = findTitle(ctx, ctx.params.id);
  const charges = activeCharges(ctx, title);
  if (charges.length === 0) throw new HttpError(409, NO_BOLETO_YET_MESSAGE);
  return download(boletosPdf(pdfLines(ctx, title, charges)), { contentType: "application/pdf", filename: `carne-${title.description}.pdf` });
}

function chargePdf(ctx: RequestContext) {
  const charge = findCharge(ctx, ctx.params.id);
  const title = findTitle(ctx, charge.titleId);
  return download(boletosPdf(pdfLines(ctx, title, [charge])), { contentType: "application/pdf", filename: `boleto-${charge.seuNumero}.pdf` });
}

function readChargeIds(ctx: RequestContext): StubCharge[] {
  const ids = bodyOf(ctx).chargeIds;
  if (!Array.isArray(ids) || ids.length === 0 || ids.some((id) => typeof id !== "string")) throw new HttpError(422, "Informe os boletos em chargeIds.");
  if (ids.length > MAX_CHARGE_IDS) throw new HttpError(422, `No máximo ${MAX_CHARGE_IDS} boletos de uma vez.`);
  return (ids as string[]).map((id) => findCharge(ctx, id));
}

function chargesPdf(ctx: RequestContext) {
  const charges = readChargeIds(ctx);
  const lines = charges.flatMap((charge) => pdfLines(ctx, findTitle(ctx, charge.titleId), [charge]));
  return download(boletosPdf(lines), { contentType: "application/pdf", filename: "boletos.pdf" });
}

// One e-mail per customer with the boletos still open; the back-end logs the e-mails it sends.
function deliver(ctx: RequestContext, title: StubReceivableTitle, charges: readonly StubCharge[]) {
  const to = titleCustomer(ctx, title)?.email;
  if (!to) throw new HttpError(422, NO_EMAIL_MESSAGE);
  if (charges.length === 0) throw new HttpError(409, NO_BOLETO_YET_MESSAGE);
  const delivery = ctx.state.billing.emailDelivery;
  if (delivery === "sent") {
    ctx.state.billing.sendLogs.push({ id: newId("log"), storeId: title.storeId, titleId: title.id, channel: "email", auto: false, recipient: to, count: charges.length, sentAt: new Date().toISOString() });
  }
  return json({ delivery, count: charges.length, to });
}

const sendTitle = (ctx: RequestContext) => {
  const title = findTitle(ctx, ctx.params.id);
  return deliver(ctx, title, openCharges(ctx, title));
};

function sendCharge(ctx: RequestContext) {
  const charge = findCharge(ctx, ctx.params.id);
  if (charge.status !== "registrado") throw new HttpError(409, "Só um boleto em aberto pode ser enviado.");
  return deliver(ctx, findTitle(ctx, charge.titleId), [charge]);
}

function sendCharges(ctx: RequestContext) {
  const charges = readChargeIds(ctx);
  const titleIds = new Set(charges.map((charge) => charge.titleId));
  const customers = new Set([...titleIds].map((id) => findTitle(ctx, id).customerId));
  if (customers.size !== 1) throw new HttpError(422, "Os boletos de um e-mail precisam ser do mesmo cliente.");
  if (charges.some((charge) => charge.status !== "registrado")) throw new HttpError(409, "Só boletos em aberto podem ser enviados.");
  return deliver(ctx, findTitle(ctx, charges[0]!.titleId), charges);
}

function shareToken(ctx: RequestContext, titleId: string, chargeId: string | null): string {
  const tokens = ctx.state.billing.shareTokens;
  const existing = tokens.find((candidate) => candidate.titleId === titleId && candidate.chargeId === chargeId);
  if (existing) return existing.token;
  // base64url with "-" and "_" only; the interface encodes whatever the server hands out.
  const token = randomBytes(18).toString("base64url");
  tokens.push({ token, storeId: ctx.store!.id, titleId, chargeId });
  return token;
}

function shareAnswer(ctx: RequestContext, title: StubReceivableTitle, chargeId: string | null) {
  if (activeCharges(ctx, title).length === 0) throw new HttpError(409, NO_BOLETO_YET_MESSAGE);
  const customer = titleCustomer(ctx, title);
  return json({ token: shareToken(ctx, title.id, chargeId), customerName: customer?.name ?? null, phone: customer?.phone ?? null });
}

const shareTitle = (ctx: RequestContext) => shareAnswer(ctx, findTitle(ctx, ctx.params.id), null);

function shareCharge(ctx: RequestContext) {
  const charge = findCharge(ctx, ctx.params.id);
  return shareAnswer(ctx, findTitle(ctx, charge.titleId), charge.id);
}

function titleSendLogs(ctx: RequestContext) {
  const title = findTitle(ctx, ctx.params.id);
  const logs = ctx.state.billing.sendLogs.filter((log) => log.titleId === title.id).sort((a, b) => b.sentAt.localeCompare(a.sentAt));
  return json(logs.map(toSendLogAnswer));
}

function createSendLog(ctx: RequestContext) {
  const body = bodyOf(ctx);
  if (typeof body.titleId !== "string" || body.titleId === "") throw new HttpError(422, "Informe o lançamento do envio.");
  const title = findTitle(ctx, body.titleId);
  const recipient = body.recipient ?? null;
  if (recipient !== null && (typeof recipient !== "string" || recipient.length > 40)) throw new HttpError(422, "Destinatário inválido.");
  if (recipient !== null) refuseControlCharacters(recipient, "Destinatário");
  const count = body.count ?? 1;
  if (typeof count !== "number" || !Number.isSafeInteger(count) || count < 1 || count > 60) throw new HttpError(422, "Quantidade de boletos inválida.");
  const log: StubSendLog = { id: newId("log"), storeId: title.storeId, titleId: title.id, channel: "whatsapp", auto: false, recipient: recipient === "" ? null : recipient, count, sentAt: new Date().toISOString() };
  ctx.state.billing.sendLogs.push(log);
  return json(toSendLogAnswer(log), 201);
}

// Only a WhatsApp send logged by hand can be corrected or undone: the others are the server's.
function handLoggedSend(ctx: RequestContext): StubSendLog {
  const log = ctx.state.billing.sendLogs.find((candidate) => candidate.id === ctx.params.id && candidate.storeId === ctx.store?.id);
  if (!log) throw new HttpError(404, SEND_LOG_NOT_FOUND_MESSAGE);
  if (log.channel !== "whatsapp" || log.auto) throw new HttpError(409, "Só um envio pelo WhatsApp registrado à mão pode ser mudado.");
  return log;
}

const ISO_MOMENT = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(:\d{2}(\.\d{1,3})?)?(Z|[+-]\d{2}:\d{2})$/;

function isRealMoment(value: string): boolean {
  if (!ISO_MOMENT.test(value) || Number.isNaN(Date.parse(value))) return false;
  const [year, month, day] = value.slice(0, 10).split("-").map(Number) as [number, number, number];
  const date = new Date(Date.UTC(year, month - 1, day));
  return date.getUTCMonth() === month - 1 && date.getUTCDate() === day;
}

function updateSendLog(ctx: RequestContext) {
  const log = handLoggedSend(ctx);
  const sentAt = bodyOf(ctx).sentAt;
  if (typeof sentAt !== "string" || !isRealMoment(sentAt)) throw new HttpError(422, "Data e hora do envio inválidas.");
  if (Date.parse(sentAt) > Date.now() + 60_000) throw new HttpError(422, "O envio não pode ficar no futuro.");
  log.sentAt = new Date(sentAt).toISOString();
  return json(toSendLogAnswer(log));
}

function deleteSendLog(ctx: RequestContext) {
  const log = handLoggedSend(ctx);
  ctx.state.billing.sendLogs.splice(ctx.state.billing.sendLogs.indexOf(log), 1);
  return noContent();
}

function publicRecord(ctx: RequestContext) {
  const share = ctx.state.billing.shareTokens.find((candidate) => candidate.token === ctx.params.token);
  const title = share && ctx.state.finance.titles.find((candidate) => candidate.id === share.titleId && candidate.storeId === share.storeId);
  if (!share || !title) throw new HttpError(404, PUBLIC_LINK_NOT_FOUND_MESSAGE);
  const charges = share.chargeId
    ? ctx.state.billing.charges.filter((charge) => charge.id === share.chargeId)
    : title.installments.flatMap((installment) => latestCharge(ctx, installment.id) ?? []);
  return { share, title, charges };
}

function publicLink(ctx: RequestContext) {
  const pix = pixShareLink(ctx, ctx.params.token);
  if (pix) return json(pix);
  const { share, title, charges } = publicRecord(ctx);
  const store = ctx.state.stores.find((candidate) => candidate.id === share.storeId);
  const numberOf = (charge: StubCharge) => title.installments.find((installment) => installment.id === charge.installmentId)?.number ?? 1;
  return json({
    kind: charges.length > 1 ? "carne" : "boleto",
    customerName: ctx.state.customers.find((customer) => customer.id === title.customerId)?.name ?? null,
    store: { name: store?.name ?? "", logoUrl: null },
    description: title.description,
    items: charges.map((charge) => ({
      number: numberOf(charge),
      amount: reais(charge.amountCents),
      dueDate: charge.dueDate,
      status: charge.status,
      linhaDigitavel: charge.status === "registrado" ? charge.linhaDigitavel : null,
      pixCopiaECola: charge.status === "registrado" ? charge.qrCodePix : null,
    })),
    hasPdf: charges.some((charge) => charge.status === "registrado"),
  });
}

function publicPdf(ctx: RequestContext) {
  const { title, charges } = publicRecord(ctx);
  const open = charges.filter((charge) => charge.status === "registrado");
  if (open.length === 0) throw new HttpError(404, "Não há boleto em aberto neste link.");
  return download(boletosPdf(pdfLines(ctx, title, open)), { contentType: "application/pdf", filename: "boletos.pdf" });
}

export const billingRoutes: RouteDefinition[] = [
  { method: "GET", path: "/billing/account", guards: staff, handler: getAccount },
  { method: "GET", path: "/billing/titles/:id/preview", guards: staff, handler: titlePreview },
  { method: "POST", path: "/billing/titles/:id/boletos", guards: staff, handler: idempotent(registerTitle) },
  { method: "POST", path: "/billing/titles/:id/send", guards: staff, handler: idempotent(sendTitle) },
  { method: "POST", path: "/billing/titles/:id/share-link", guards: staff, handler: shareTitle },
  { method: "GET", path: "/billing/titles/:id/carne.pdf", guards: staff, handler: carnePdf },
  { method: "GET", path: "/billing/titles/:id/send-logs", guards: staff, handler: titleSendLogs },
  { method: "GET", path: "/billing/installments/:id/preview", guards: staff, handler: installmentPreview },
  { method: "POST", path: "/billing/installments/:id/boleto", guards: staff, handler: idempotent(registerInstallment) },
  { method: "GET", path: "/billing/charges", guards: staff, handler: listCharges },
  { method: "POST", path: "/billing/charges/pdf", guards: staff, handler: chargesPdf },
  { method: "POST", path: "/billing/charges/send", guards: staff, handler: idempotent(sendCharges) },
  { method: "POST", path: "/billing/charges/:id/refresh", guards: staff, handler: refreshCharge },
  { method: "POST", path: "/billing/charges/:id/cancel", guards: staff, handler: cancelCharge },
  { method: "GET", path: "/billing/charges/:id/pdf", guards: staff, handler: chargePdf },
  { method: "POST", path: "/billing/charges/:id/send", guards: staff, handler: idempotent(sendCharge) },
  { method: "POST", path: "/billing/charges/:id/share-link", guards: staff, handler: shareCharge },
  { method: "POST", path: "/billing/send-logs", guards: staff, handler: idempotent(createSendLog) },
  { method: "PATCH", path: "/billing/send-logs/:id", guards: staff, handler: updateSendLog },
  { method: "DELETE", path: "/billing/send-logs/:id", guards: staff, handler: deleteSendLog },
  { method: "GET", path: "/billing/public/:token", public: true, handler: publicLink },
  { method: "GET", path: "/billing/public/:token/pdf", public: true, handler: publicPdf },
];
