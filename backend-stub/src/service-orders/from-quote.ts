// POST /service-orders names a quote; the quotes resource turns an approved quote into the
// ServiceOrderSource that openServiceOrder takes, and marks the quote converted.
// While this stand-in keeps no quotes, no quote resolves and the request is answered 404.

import type { RequestContext } from "../context.js";
import { HttpError } from "../errors.js";
import type { StubServiceOrder } from "./records.js";

export const QUOTE_NOT_FOUND_MESSAGE = "Orçamento não encontrado.";

export function openServiceOrderFromQuote(_ctx: RequestContext, _quoteId: string): StubServiceOrder {
  throw new HttpError(404, QUOTE_NOT_FOUND_MESSAGE);
}
