// POST /service-orders names a quote; the quotes resource turns an approved quote into the
// ServiceOrderSource that openServiceOrder takes, and marks the quote converted.

import { approvedQuoteForServiceOrder, markQuoteConvertedToServiceOrder, serviceOrderSourceOf } from "../quotes/service-order-source.js";
import { openServiceOrder } from "./open.js";
import type { StubServiceOrder } from "./records.js";
import type { RequestOf } from "../request.js";
import type { Customer } from "../records.js";
import type { CustomerRecordsState } from "../customers/records.js";
import type { QuoteBook } from "../quotes/records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { customers: Customer[]; customerRecords: CustomerRecordsState; quotes: QuoteBook; serviceOrders: StubServiceOrder[] };

export function openServiceOrderFromQuote(ctx: RequestOf<State>, quoteId: string): StubServiceOrder {
  const quote = approvedQuoteForServiceOrder(ctx, quoteId);
  const order = openServiceOrder(ctx.state, quote.storeId, serviceOrderSourceOf(ctx.state, quote));
  markQuoteConvertedToServiceOrder(quote);
  return order;
}
