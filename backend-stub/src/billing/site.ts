// Boletos issued on the Banco do Brasil site: the scan that finds those of the last 30, 60 or 90
// days still without a receivable, and pointing one at an instalment or at a new receivable. A
// scan runs at the bank boleto by boleto: it answers "running" for a few reads, then its result.

import { HttpError } from "../errors.js";
import { shopDayPlus, shopToday } from "../shop-day.js";
import type { Customer } from "../records.js";
import type { StubFinanceInstallment, StubFinanceTitle, FinanceState } from "../finance/records.js";
import { pixCode, typeableLine } from "./bank.js";
import { reais, type StubCharge, type StubSiteBoleto, type StubSiteScan, type BillingState } from "./records.js";
import { activeCharge, requireAccount, storeAccount } from "./rules.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { customers: Customer[]; billing: BillingState; finance: FinanceState };

const SITE_BOLETO_NOT_FOUND_MESSAGE = "Boleto do site não encontrado ou já apontado.";
const ONLY_BB_MESSAGE = "A consulta de boletos do site é só do Banco do Brasil.";
const MAX_PENDING = 20;

const storeId = (ctx: RequestOf<State>) => ctx.store?.id ?? "";
const digits = (text: string | null) => (text ?? "").replace(/\D/g, "");

function customerOf(ctx: RequestOf<State>, boleto: StubSiteBoleto): Customer | null {
  const document = digits(boleto.payerDocument);
  if (document === "") return null;
  return ctx.state.customers.find((customer) => customer.storeId === boleto.storeId && digits(customer.document) === document) ?? null;
}

/** Open receivable instalments of the customer that no boleto collects yet, earliest first. */
function candidatesOf(ctx: RequestOf<State>, customer: Customer) {
  return ctx.state.finance.titles
    .filter((title) => title.storeId === customer.storeId && title.direction === "receivable" && title.customerId === customer.id)
    .flatMap((title) => title.installments.filter((installment) => free(ctx, installment)).map((installment) => ({ title, installment })))
    .sort((a, b) => a.installment.dueDate.localeCompare(b.installment.dueDate));
}

const free = (ctx: RequestOf<State>, installment: StubFinanceInstallment) => installment.status === "aberta" && installment.paidCents === 0 && !activeCharge(ctx, installment.id);

const candidateAnswer = ({ title, installment }: { title: StubFinanceTitle; installment: StubFinanceInstallment }) => ({
  installmentId: installment.id, description: title.description, number: installment.number, dueDate: installment.dueDate, amount: reais(installment.amountCents),
});

function pendingOf(ctx: RequestOf<State>, scan: StubSiteScan): StubSiteBoleto[] {
  return ctx.state.billing.site.boletos.filter((boleto) => boleto.storeId === storeId(ctx) && !boleto.attached && boleto.issuedOn >= scan.from && boleto.issuedOn <= scan.to);
}

function pendingAnswer(ctx: RequestOf<State>, boleto: StubSiteBoleto) {
  const customer = customerOf(ctx, boleto);
  const candidates = customer ? candidatesOf(ctx, customer) : [];
  const suggestion = candidates.find(({ installment }) => installment.amountCents === boleto.amountCents) ?? null;
  return {
    nossoNumero: boleto.nossoNumero,
    payerName: boleto.payerName,
    payerDocument: boleto.payerDocument,
    amount: reais(boleto.amountCents),
    dueDate: boleto.dueDate,
    status: boleto.status,
    customerId: customer?.id ?? null,
    customerName: customer?.name ?? null,
    suggestion: suggestion ? candidateAnswer(suggestion) : null,
    candidates: candidates.map(candidateAnswer),
  };
}

export function scanAnswer(ctx: RequestOf<State>) {
  const scan = ctx.state.billing.site.scans.get(storeId(ctx));
  if (!scan) return { status: "idle", error: null, result: null };
  if (scan.status === "running") {
    if (scan.readsLeft > 0) {
      scan.readsLeft--;
      return { status: "running", error: null, result: null };
    }
    const failure = ctx.state.billing.site.failNextScan;
    ctx.state.billing.site.failNextScan = null;
    scan.status = failure ? "failed" : "done";
    scan.error = failure;
    scan.scannedAt = failure ? null : new Date().toISOString();
  }
  if (scan.status === "failed") return { status: "failed", error: scan.error, result: null };
  const pending = pendingOf(ctx, scan);
  return {
    status: "done",
    error: null,
    result: { from: scan.from, to: scan.to, scannedAt: scan.scannedAt, sequenceBumpedTo: null, pending: pending.slice(0, MAX_PENDING).map((boleto) => pendingAnswer(ctx, boleto)), truncated: pending.length > MAX_PENDING },
  };
}

/** The store's agreement, when it is Banco do Brasil's: only that bank's site is read. */
export function requireSiteAccount(ctx: RequestOf<State>) {
  const account = requireAccount(ctx);
  if (account.provider !== "bb") throw new HttpError(409, ONLY_BB_MESSAGE);
  return account;
}

/** The number the bank's site shows for a slip: its sequence, without the leading zeros. */
export const siteNumberOf = (boleto: StubSiteBoleto) => String(Number(boleto.nossoNumero.slice(-10)) || boleto.nossoNumero);

export function startScan(ctx: RequestOf<State>, days: unknown) {
  requireSiteAccount(ctx);
  if (days !== 30 && days !== 60 && days !== 90) throw new HttpError(422, "Escolha 30, 60 ou 90 dias.");
  const running = ctx.state.billing.site.scans.get(storeId(ctx));
  // The bank's scan in progress goes on: asking again answers it.
  if (running?.status !== "running") {
    ctx.state.billing.site.scans.set(storeId(ctx), {
      status: "running", error: null, days, readsLeft: ctx.state.billing.site.readsWhileRunning, from: shopDayPlus(-days), to: shopToday(), scannedAt: null,
    });
  }
  return { status: "running", error: null, result: null };
}

export function siteSummary(ctx: RequestOf<State>) {
  const enabled = storeAccount(ctx)?.provider === "bb";
  const scan = ctx.state.billing.site.scans.get(storeId(ctx));
  const done = enabled && scan?.status === "done";
  return { enabled, pendingCount: done ? pendingOf(ctx, scan).length : 0, scannedAt: done ? scan.scannedAt : null };
}

/** A slip found by the last scan and not pointed yet. */
export function pendingSiteBoleto(ctx: RequestOf<State>, nossoNumero: string | undefined): StubSiteBoleto {
  requireAccount(ctx);
  const scan = ctx.state.billing.site.scans.get(storeId(ctx));
  const boleto = scan?.status === "done" ? pendingOf(ctx, scan).find((candidate) => candidate.nossoNumero === nossoNumero) : undefined;
  if (!boleto) throw new HttpError(404, SITE_BOLETO_NOT_FOUND_MESSAGE);
  return boleto;
}

/** The slip becomes the system's boleto of the instalment: Contas shows it and its payment settles it. */
export function attachSiteBoleto(ctx: RequestOf<State>, boleto: StubSiteBoleto, title: StubFinanceTitle, installment: StubFinanceInstallment): StubCharge {
  const account = requireAccount(ctx);
  const sequence = Number(boleto.nossoNumero.slice(-10)) || 0;
  const charge: StubCharge = {
    id: `chg-site-${boleto.nossoNumero}`, storeId: boleto.storeId, titleId: title.id, installmentId: installment.id, status: boleto.status,
    nossoNumero: boleto.nossoNumero, seuNumero: `site-${sequence}`, linhaDigitavel: typeableLine(sequence, boleto.amountCents),
    qrCodePix: account.withPix ? pixCode(sequence, boleto.amountCents) : null, amountCents: boleto.amountCents, listAmountCents: null,
    dueDate: boleto.dueDate ?? installment.dueDate, environment: account.environment, paidAt: null, paidAmountCents: null, settlementId: null,
    settlementSkippedReason: null, reminderSentAt: null, registeredAt: new Date().toISOString(),
  };
  ctx.state.billing.charges.push(charge);
  boleto.attached = true;
  return charge;
}

export function freeInstallment(ctx: RequestOf<State>, installmentId: unknown): { title: StubFinanceTitle; installment: StubFinanceInstallment } {
  if (typeof installmentId !== "string" || installmentId === "") throw new HttpError(422, "Informe a parcela do boleto.");
  for (const title of ctx.state.finance.titles) {
    if (title.storeId !== storeId(ctx) || title.direction !== "receivable") continue;
    const installment = title.installments.find((candidate) => candidate.id === installmentId);
    if (!installment) continue;
    if (activeCharge(ctx, installment.id)) throw new HttpError(409, "Esta parcela já tem boleto registrado.");
    if (!free(ctx, installment)) throw new HttpError(422, "Só uma parcela em aberto, sem recebimento, recebe o boleto.");
    return { title, installment };
  }
  throw new HttpError(404, "Parcela não encontrada.");
}

/** A new receivable of one instalment for the slip, of the payer when the payer is a customer. */
export function receivableFor(ctx: RequestOf<State>, boleto: StubSiteBoleto, categoryId: unknown): { title: StubFinanceTitle; installment: StubFinanceInstallment } {
  if (typeof categoryId !== "string" || categoryId === "") throw new HttpError(422, "Escolha a categoria da conta a receber.");
  const category = ctx.state.finance.categories.find((candidate) => candidate.id === categoryId && candidate.storeId === storeId(ctx));
  if (!category || category.direction !== "in" || category.parentId === null || !category.active) throw new HttpError(422, "Escolha uma categoria de receita ativa.");
  const customer = customerOf(ctx, boleto);
  const id = `tit-site-${boleto.nossoNumero}`;
  const installment: StubFinanceInstallment = {
    id: `${id}-1`, number: 1, dueDate: boleto.dueDate ?? shopToday(), amountCents: boleto.amountCents, status: "aberta", paidCents: 0, expectedMethod: "boleto", cancelReason: null,
  };
  const title: StubFinanceTitle = {
    id, storeId: storeId(ctx), customerId: customer?.id ?? null, description: `Boleto do site ${siteNumberOf(boleto)}`,
    direction: "receivable", categoryId: category.id, date: shopToday(), partyType: customer ? "customer" : "none", supplierId: null, documentType: null,
    monthlyInterestPercent: null, latePenaltyPercent: null, installments: [installment],
  };
  ctx.state.finance.titles.push(title);
  return { title, installment };
}
