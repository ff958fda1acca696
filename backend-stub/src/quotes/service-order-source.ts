// Opening a service order from a quote (POST /service-orders): the approved quote, what the order
// inherits from it, and the quote's move to "converted" once the order exists.

import type { ServiceOrderSource } from "../service-orders/open.js";
import { toQuote, type StubQuote, type QuoteBook } from "./records.js";
import { findQuote, requireApproved } from "./rules.js";
import type { RequestOf } from "../request.js";
import type { Customer } from "../records.js";
import type { CustomerRecordsState } from "../customers/records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { customers: Customer[]; customerRecords: CustomerRecordsState; quotes: QuoteBook };

/** 404 when the store has no such quote, 409 when it is not approved; nothing changes. */
export function approvedQuoteForServiceOrder(ctx: RequestOf<State>, quoteId: string): StubQuote {
  const quote = findQuote(ctx, quoteId);
  requireApproved(quote);
  return quote;
}

export function serviceOrderSourceOf(state: State, quote: StubQuote): ServiceOrderSource {
  const answer = toQuote(state, quote);
  return {
    quoteId: quote.id,
    quoteNumber: quote.number,
    customerId: quote.customerId,
    customer: answer.customer ? { name: answer.customer.name, phone: answer.customer.phone, address: answer.customer.address } : null,
    asset: answer.asset ? { identifier: answer.asset.identifier, description: answer.asset.description } : null,
    extraFields: answer.extraFields,
    notes: quote.notes === "" ? null : quote.notes,
    discount: quote.discount,
    items: answer.items.map((item) => ({
      productId: item.productId,
      description: item.productName,
      kind: item.kind,
      quantity: item.quantity,
      unitPrice: item.unitPrice,
      position: item.position,
    })),
  };
}

/** The order is open: the quote is converted and can no longer become a sale directly. */
export function markQuoteConvertedToServiceOrder(quote: StubQuote): void {
  quote.status = "converted";
  quote.convertedSaleId = null;
}
