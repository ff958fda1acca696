// The settlement days and card fee of each payment method. Every method has a term: the store's
// own when it saved one, else the market's usual days with the fee unknown.

import type { RequestContext } from "../context.js";
import { HttpError } from "../errors.js";
import { noContent, json } from "../reply.js";
import { bodyOf } from "../routes/fields.js";
import type { FinanceState, StubPaymentTerm } from "./records.js";

const DEFAULT_DAYS: readonly [string, number][] = [
  ["dinheiro", 0],
  ["pix", 0],
  ["debito", 1],
  ["credito", 30],
  ["credito_parcelado", 30],
  ["cartao", 30],
];
const MAX_DAYS = 365;
const MAX_LABEL = 60;

const storeId = (ctx: RequestContext) => ctx.store?.id ?? "";

export const paymentTerms = (ctx: RequestContext) => termsOf(ctx.state.finance, storeId(ctx));

/** Every method's term for a store: its own where it saved one. Counter sales land by these. */
export function termsOf(finance: Pick<FinanceState, "paymentTerms">, store: string) {
  const saved = finance.paymentTerms.filter((term) => term.storeId === store);
  return DEFAULT_DAYS.map(([method, settlementDays]) => {
    const own = saved.find((term) => term.method === method);
    return own ? { method, label: own.label, settlementDays: own.settlementDays, feePercent: own.feePercent } : { method, label: null, settlementDays, feePercent: null };
  });
}

// Fee with at most 2 decimals, read from the number's own text.
const isPercent = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value) && value >= 0 && value <= 100 && /^\d+(\.\d{1,2})?$/.test(String(value));

/** Saves one method's term. A fee left out keeps what is known (what the store learnt); a label left out clears it. */
export function savePaymentTerm(ctx: RequestContext) {
  const body = bodyOf(ctx);
  const current = paymentTerms(ctx).find((term) => term.method === body.method);
  if (!current) throw new HttpError(422, "Forma de pagamento inválida.");
  const label = body.label ?? null;
  if (label !== null && (typeof label !== "string" || label.trim() === "" || label.trim().length > MAX_LABEL)) throw new HttpError(422, `Nome da maquininha: de 1 a ${MAX_LABEL} caracteres.`);
  const days = body.settlementDays;
  if (typeof days !== "number" || !Number.isInteger(days) || days < 0 || days > MAX_DAYS) throw new HttpError(422, `Cai em: informe um número inteiro de dias de 0 a ${MAX_DAYS}.`);
  if (body.feePercent !== undefined && body.feePercent !== null && !isPercent(body.feePercent)) throw new HttpError(422, "Taxa: informe um percentual de 0 a 100, com até 2 casas decimais.");
  const term: StubPaymentTerm = {
    storeId: storeId(ctx), method: current.method, label: label === null ? null : label.trim(), settlementDays: days,
    feePercent: body.feePercent === undefined || body.feePercent === null ? current.feePercent : body.feePercent,
  };
  const terms = ctx.state.finance.paymentTerms;
  const index = terms.findIndex((candidate) => candidate.storeId === term.storeId && candidate.method === term.method);
  if (index >= 0) terms[index] = term;
  else terms.push(term);
  return noContent();
}

export const paymentTermsAnswer = (ctx: RequestContext) => json(paymentTerms(ctx));
