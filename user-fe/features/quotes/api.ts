import { apiJson, buildQuery, pathSegment } from "@/shared/api";
import type { ConversionPreview, ConvertQuoteRequest, PublicQuote, Quote, QuoteInput, QuoteList, QuoteListFilters } from "./records";

export * from "./records";
export * from "./status-machine";

const quotePath = (id: string) => "/quotes/" + pathSegment(id);
const jsonBody = (method: string, body: unknown): RequestInit => ({ method, body: JSON.stringify(body) });
const post = (path: string) => apiJson<Quote>(path, { method: "POST" });

export const quotesApi = {
  // "Tudo" leaves the status out of the query altogether.
  listQuotes: (filters: QuoteListFilters = {}) =>
    apiJson<QuoteList>("/quotes" + buildQuery({ status: filters.status, page: filters.page, perPage: filters.perPage })),
  getQuote: (id: string) => apiJson<Quote>(quotePath(id)),
  // The customer's page: no session and no store parameter.
  getPublicQuote: (token: string) => apiJson<PublicQuote>("/quotes/public/" + pathSegment(token), {}, { publicEndpoint: true }),
  createQuote: (input: QuoteInput) => apiJson<Quote>("/quotes", jsonBody("POST", input)),
  updateQuote: (id: string, input: QuoteInput) => apiJson<Quote>(quotePath(id), jsonBody("PATCH", input)),
  sendQuote: (id: string) => post(quotePath(id) + "/send"),
  approveQuote: (id: string) => post(quotePath(id) + "/approve"),
  rejectQuote: (id: string) => post(quotePath(id) + "/reject"),
  reopenQuote: (id: string) => post(quotePath(id) + "/reopen"),
  duplicateQuote: (id: string) => post(quotePath(id) + "/duplicate"),
  getConversionPreview: (id: string) => apiJson<ConversionPreview>(quotePath(id) + "/conversion-preview"),
  // The conversion records a sale and moves stock: the key makes a retry after a lost answer safe.
  convertQuote: (id: string, request: ConvertQuoteRequest, options: { idempotencyKey?: string } = {}) =>
    apiJson<Quote>(quotePath(id) + "/convert", {
      ...jsonBody("POST", request),
      headers: options.idempotencyKey ? { "Idempotency-Key": options.idempotencyKey } : undefined,
    }),
};
