// The settlement days and card fee of each payment method. Every method has a term: the store's
// own when it saved one, else the market's usual days with the fee unknown. Until the store types
// a fee, it is learnt from the last card receipt confirmed with less than its face value.

import { HttpError } from "../errors.js";
import { noContent, json } from "../reply.js";
import { bodyOf } from "../fields.js";
import type { FinanceState, StubPaymentTerm } from "./records.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { finance: FinanceState };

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

const storeId = (ctx: RequestOf<State>) => ctx.store?.id ?? "";

const paymentTerms = (ctx: RequestOf<State>) => termsOf(ctx.state.finance, storeId(ctx));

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
export function savePaymentTerm(ctx: RequestOf<State>) {
  const body = bodyOf(ctx);
  const current = paymentTerms(ctx).find((term) => term.method === body.method);
  if (!current) throw new HttpError(422, "Forma de pagamento inválida.");
  const label = body.label ?? null;
  if (label !== null && (typeof label !== "string" || label.trim() === "" || label.trim().length > MAX_LABEL)) throw new HttpError(422, `Nome da maquininha: de 1 a ${MAX_LABEL} caracteres.`);
  const days = body.settlementDays;
  if (typeof days !== "number" || !Number.isInteger(days) || days < 0 || days > MAX_DAYS) throw new HttpError(422, `Cai em: informe um número inteiro de dias de 0 a ${MAX_DAYS}.`);
  if (body.feePercent !== undefined && body.feePercent !== null && !isPercent(body.feePercent)) throw new HttpError(422, "Taxa: informe um percentual de 0 a 100, com até 2 casas decimais.");
  const typed = body.feePercent !== undefined && body.feePercent !== null;
  const saved = ctx.state.finance.paymentTerms.find((candidate) => candidate.storeId === storeId(ctx) && candidate.method === current.method);
  keepTerm(ctx.state.finance, {
    storeId: storeId(ctx), method: current.method, label: label === null ? null : label.trim(), settlementDays: days,
    feePercent: typed ? (body.feePercent as number) : current.feePercent, feeTyped: typed || saved?.feeTyped === true,
  });
  return noContent();
}

function keepTerm(finance: Pick<FinanceState, "paymentTerms">, term: StubPaymentTerm): void {
  const terms = finance.paymentTerms;
  const index = terms.findIndex((candidate) => candidate.storeId === term.storeId && candidate.method === term.method);
  if (index >= 0) terms[index] = term;
  else terms.push(term);
}

const CARD_METHODS = new Set(["debito", "credito", "credito_parcelado", "cartao"]);

/** A card receipt of `allocatedCents` that brought `receivedCents`: its fee, to 2 decimals, becomes the method's fee unless the store typed one. */
export function learnFee(finance: Pick<FinanceState, "paymentTerms">, store: string, method: string | null, allocatedCents: number, receivedCents: number): void {
  if (method === null || !CARD_METHODS.has(method) || allocatedCents <= 0 || receivedCents >= allocatedCents) return;
  const current = termsOf(finance, store).find((term) => term.method === method)!;
  const saved = finance.paymentTerms.find((term) => term.storeId === store && term.method === method);
  if (saved?.feeTyped) return;
  const feePercent = Math.round(((allocatedCents - receivedCents) * 10_000) / allocatedCents) / 100;
  keepTerm(finance, { storeId: store, method, label: current.label, settlementDays: current.settlementDays, feePercent, feeTyped: false });
}

export const paymentTermsAnswer = (ctx: RequestOf<State>) => json(paymentTerms(ctx));
