import { apiJson, buildQuery, jsonInit, pathSegment, type IdempotentCall } from "@/shared/api";
import type {
  BlingAppInput,
  BlingStatus,
  ComplementaryCharge,
  ComplementaryInvoiceQuery,
  ComplementaryOrderInput,
  ComplementaryOrderReconciliation,
  ComplementaryOrderResult,
  InvoiceCandidate,
} from "./records";

export * from "./records";

const orderPath = (number: string) => "/complementary-billing/orders/" + pathSegment(number);
const invoicePath = (number: string) => "/complementary-billing/invoices/" + pathSegment(number);

const send = jsonInit;

// The store's connection to Bling and complementary billing from an order and its NFs. Bling is
// reached only through the back-end.
export const blingApi = {
  getBlingStatus: () => apiJson<BlingStatus>("/bling/status"),
  // Bling's authorisation page; follow it with followBlingAuthorisation, which opens https only.
  startBlingConnection: () => apiJson<{ url: string }>("/bling/connect"),
  saveBlingApp: (input: BlingAppInput) => apiJson<BlingStatus>("/bling/app", send("PUT", input)),
  disconnectBling: () => apiJson<void>("/bling/connection", send("DELETE")),

  listComplementaryCharges: () => apiJson<ComplementaryCharge[]>("/complementary-billing/charges"),
  getComplementaryOrder: (number: string) => apiJson<ComplementaryOrderReconciliation>(orderPath(number)),
  // By the NF's number (with the unit when one is chosen) or by a candidate's id.
  getComplementaryInvoice: (number: string, query: ComplementaryInvoiceQuery = {}) =>
    apiJson<ComplementaryOrderReconciliation | { candidates: InvoiceCandidate[] }>(
      invoicePath(number) + buildQuery("id" in query ? { id: query.id } : { unit: query.unit || undefined }),
    ),
  // Registers boletos and their bank fees: a retry after a lost answer carries the first key.
  saveComplementaryOrder: (number: string, input: ComplementaryOrderInput, call: IdempotentCall = {}) =>
    apiJson<ComplementaryOrderResult>(orderPath(number), send("POST", input, call.idempotencyKey)),
};

export const isInvoiceCandidates = (answer: ComplementaryOrderReconciliation | { candidates: InvoiceCandidate[] }): answer is { candidates: InvoiceCandidate[] } =>
  "candidates" in answer;
