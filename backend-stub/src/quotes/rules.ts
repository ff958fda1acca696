// The status rules of a quote: which transitions the server performs and the refusals of the others.

import { HttpError } from "../errors.js";
import { shopDayPlus, shopToday } from "../shop-day.js";
import type { QuoteStatus, StubQuote, QuoteBook } from "./records.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { quotes: QuoteBook };

export const QUOTE_NOT_FOUND_MESSAGE = "Orçamento não encontrado.";
export const ONLY_DRAFT_EDITED_MESSAGE = "Só rascunho pode ser editado.";
const DEFAULT_VALIDITY_DAYS = 10;

// A sent quote whose last day has passed is expired; the customer can no longer accept it as it is.
export function settleExpiry(quote: StubQuote, today: string = shopToday()): StubQuote {
  if (quote.status === "sent" && quote.validUntil < today) quote.status = "expired";
  return quote;
}

export function storeQuotes(ctx: RequestOf<State>): StubQuote[] {
  const today = shopToday();
  return ctx.state.quotes.quotes.filter((quote) => quote.storeId === ctx.store?.id).map((quote) => settleExpiry(quote, today));
}

export function findQuote(ctx: RequestOf<State>, id: string): StubQuote {
  const quote = storeQuotes(ctx).find((candidate) => candidate.id === id);
  if (!quote) throw new HttpError(404, QUOTE_NOT_FOUND_MESSAGE);
  return quote;
}

function validityDays(ctx: RequestOf<State>): number {
  const days = ctx.store?.company?.quoteValidityDays;
  return typeof days === "number" && Number.isInteger(days) && days > 0 ? days : DEFAULT_VALIDITY_DAYS;
}

export function renewedValidity(ctx: RequestOf<State>): string {
  return shopDayPlus(validityDays(ctx));
}

interface StatusRule {
  from: readonly QuoteStatus[];
  to: QuoteStatus;
  refusal: (status: QuoteStatus) => string;
}

const STATUS_RULES = {
  send: { from: ["draft"], to: "sent", refusal: () => "Só rascunho pode ser enviado." },
  approve: { from: ["sent"], to: "approved", refusal: () => "Só orçamento enviado pode ser aprovado." },
  reject: { from: ["sent"], to: "rejected", refusal: () => "Só orçamento enviado pode ser recusado." },
  reopen: {
    from: ["sent", "approved", "rejected", "expired"],
    to: "draft",
    refusal: (status) => (status === "draft" ? "Este orçamento já é um rascunho." : "Orçamento convertido não pode ser reaberto."),
  },
} satisfies Record<string, StatusRule>;

export type StatusAction = keyof typeof STATUS_RULES;

export function applyStatusRule(ctx: RequestOf<State>, quote: StubQuote, action: StatusAction): void {
  const rule: StatusRule = STATUS_RULES[action];
  if (!rule.from.includes(quote.status)) throw new HttpError(409, rule.refusal(quote.status));
  if (action === "reopen" && quote.validUntil < shopToday()) quote.validUntil = renewedValidity(ctx);
  quote.status = rule.to;
}

export function requireApproved(quote: StubQuote): void {
  if (quote.status !== "approved") throw new HttpError(409, "Só orçamento aprovado pode ser convertido.");
}
