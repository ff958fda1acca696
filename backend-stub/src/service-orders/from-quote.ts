// POST /service-orders names a quote; the quotes resource turns an approved quote into the
// ServiceOrderSource that openServiceOrder takes, and marks the quote converted.

import type { RequestContext } from "../context.js";
import { approvedQuoteForServiceOrder, markQuoteConvertedToServiceOrder, serviceOrderSourceOf } from "../quotes/service-order-source.js";
import { openServiceOrder } from "./open.js";
import type { StubServiceOrder } from "./records.js";

export function openServiceOrderFromQuote(ctx: RequestContext, quoteId: string): StubServiceOrder {
  const quote = approvedQuoteForServiceOrder(ctx, quoteId);
  const order = openServiceOrder(ctx.state, quote.storeId, serviceOrderSourceOf(ctx.state, quote));
  markQuoteConvertedToServiceOrder(quote);
  return order;
}
