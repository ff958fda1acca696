// The quotes resource: the list, one quote, create and update (drafts only), the status
// transitions, duplication, the conversion preview and the conversion into a sale, and the
// customer's public page by token. Opening a service order from a quote is the service-order
// resource's (POST /service-orders), through approvedQuoteForServiceOrder in quotes/conversion.ts.

import { randomBytes, randomUUID } from "node:crypto";
import { oneOfParam } from "../query-params.js";
import { gatedBy } from "./gated-by.js";
import type { RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { idempotent } from "../idempotency.js";
import { paginate } from "../paging.js";
import { json } from "../reply.js";
import type { StubUser } from "../records.js";
import { conversionPreview, convertToSale } from "../quotes/conversion.js";
import { checkSellerAndDiscount, readQuoteInput } from "../quotes/input.js";
import { nextQuoteNumber, QUOTE_STATUSES, toPublicQuote, toQuote, type QuoteStatus, type StubQuote } from "../quotes/records.js";
import {
  applyStatusRule,
  findQuote,
  ONLY_DRAFT_EDITED_MESSAGE,
  QUOTE_NOT_FOUND_MESSAGE,
  renewedValidity,
  settleExpiry,
  storeQuotes,
  type StatusAction,
} from "../quotes/rules.js";

const signedIn = (ctx: RequestContext): StubUser => ctx.user as StubUser;
const newPublicToken = () => randomBytes(18).toString("base64url");
const answer = (ctx: RequestContext, quote: StubQuote, status = 200) => json(toQuote(ctx.state, quote), status);

const statusParam = (query: URLSearchParams): QuoteStatus | null => oneOfParam(query, "status", QUOTE_STATUSES);

function newQuote(ctx: RequestContext, fields: Omit<StubQuote, "id" | "storeId" | "number" | "status" | "operator" | "createdAt" | "publicToken" | "convertedSaleId">): StubQuote {
  const storeId = ctx.store?.id ?? "";
  const quote: StubQuote = {
    id: randomUUID(),
    storeId,
    number: nextQuoteNumber(ctx.state.quotes, storeId),
    status: "draft",
    operator: signedIn(ctx).name,
    createdAt: new Date().toISOString(),
    publicToken: newPublicToken(),
    convertedSaleId: null,
    ...fields,
  };
  ctx.state.quotes.quotes.push(quote);
  return quote;
}

const statusRoute = (action: StatusAction): RouteDefinition => ({
  method: "POST",
  path: `/quotes/:id/${action}`,
  handler: (ctx) => {
    const quote = findQuote(ctx, ctx.params.id!);
    applyStatusRule(ctx, quote, action);
    return answer(ctx, quote);
  },
});

export const quoteRoutes: RouteDefinition[] = gatedBy("quotes", [
  {
    method: "GET",
    path: "/quotes/public/:token",
    public: true,
    handler: (ctx) => {
      const quote = ctx.state.quotes.quotes.find((candidate) => candidate.publicToken === ctx.params.token);
      if (!quote) throw new HttpError(404, QUOTE_NOT_FOUND_MESSAGE);
      return json(toPublicQuote(ctx.state, settleExpiry(quote)));
    },
  },
  {
    method: "GET",
    path: "/quotes",
    handler: (ctx) => {
      const status = statusParam(ctx.query);
      const matches = storeQuotes(ctx)
        .filter((quote) => status === null || quote.status === status)
        .sort((a, b) => b.number - a.number)
        .map((quote) => toQuote(ctx.state, quote));
      return json(paginate(matches, ctx.query));
    },
  },
  {
    method: "GET",
    path: "/quotes/:id",
    handler: (ctx) => answer(ctx, findQuote(ctx, ctx.params.id!)),
  },
  {
    method: "POST",
    path: "/quotes",
    handler: (ctx) => {
      const fields = readQuoteInput(ctx);
      checkSellerAndDiscount(ctx, fields, null);
      return answer(ctx, newQuote(ctx, fields), 201);
    },
  },
  {
    method: "PATCH",
    path: "/quotes/:id",
    handler: (ctx) => {
      const quote = findQuote(ctx, ctx.params.id!);
      if (quote.status !== "draft") throw new HttpError(409, ONLY_DRAFT_EDITED_MESSAGE);
      const fields = readQuoteInput(ctx);
      checkSellerAndDiscount(ctx, fields, quote.sellerUserId);
      Object.assign(quote, fields);
      return answer(ctx, quote);
    },
  },
  statusRoute("send"),
  statusRoute("approve"),
  statusRoute("reject"),
  statusRoute("reopen"),
  {
    method: "POST",
    path: "/quotes/:id/duplicate",
    handler: (ctx) => {
      const source = findQuote(ctx, ctx.params.id!);
      const copy = newQuote(ctx, {
        customerId: source.customerId,
        assetId: source.assetId,
        items: source.items.map((item) => ({ ...item, id: randomUUID() })),
        discount: source.discount,
        sellerUserId: source.sellerUserId,
        // A new proposal: its validity starts today.
        validUntil: renewedValidity(ctx),
        deliveryTime: source.deliveryTime,
        paymentTerms: source.paymentTerms,
        notes: source.notes,
        extraFields: source.extraFields.map((field) => ({ ...field })),
      });
      return answer(ctx, copy, 201);
    },
  },
  {
    method: "GET",
    path: "/quotes/:id/conversion-preview",
    handler: (ctx) => json(conversionPreview(ctx, findQuote(ctx, ctx.params.id!))),
  },
  {
    method: "POST",
    path: "/quotes/:id/convert",
    handler: idempotent((ctx) => {
      const quote = findQuote(ctx, ctx.params.id!);
      convertToSale(ctx, quote);
      return answer(ctx, quote);
    }),
  },
]);
