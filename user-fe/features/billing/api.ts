import { apiBaseUrl, apiBlob, apiJson, apiText, buildQuery, jsonInit, pathSegment, type IdempotentCall } from "@/shared/api";
import type {
  BillingAccount,
  BillingAccountInput,
  BillingAccountTest,
  BillingOnboardingState,
  BillingReadiness,
  BillingReminders,
  BillingRemindersInput,
  BillingSubscription,
  BoletoCharge,
  BoletoIssueOutcome,
  BoletoPreview,
  EmailDelivery,
  ExternalBoletoScan,
  ExternalBoletosSummary,
  InvoiceChargeInput,
  InvoiceChargeLookupAnswer,
  InvoiceChargeResult,
  OverdueCustomerGroup,
  PublicBoletoLink,
  SendLogEntry,
  SendLogInput,
  ShareLink,
  SubscriptionInput,
  SubscriptionPreview,
  SubscriptionRun,
  TitleBoletoPreview,
} from "./records";

export * from "./records";

// Every id goes in as one encoded segment: ids, nosso números read from the bank's scan and the
// public token alike, so none can reach another endpoint than the one meant.
const titlePath = (titleId: string) => "/billing/titles/" + pathSegment(titleId);
const installmentPath = (installmentId: string) => "/billing/installments/" + pathSegment(installmentId);
const chargePath = (chargeId: string) => "/billing/charges/" + pathSegment(chargeId);
const subscriptionPath = (id: string) => "/billing/subscriptions/" + pathSegment(id);
const externalPath = (nossoNumero: string) => "/billing/external-boletos/" + pathSegment(nossoNumero);
const publicPath = (token: string) => "/billing/public/" + pathSegment(token);

const send = jsonInit;

export type { IdempotentCall };

export const billingApi = {
  // An empty answer means the store has no agreement yet.
  async getBillingAccount(): Promise<BillingAccount | null> {
    const text = await apiText("/billing/account");
    return text.trim() === "" ? null : (JSON.parse(text) as BillingAccount);
  },
  saveBillingAccount: (input: BillingAccountInput) => apiJson<unknown>("/billing/account", send("PUT", input)),
  testBillingAccount: () => apiJson<BillingAccountTest>("/billing/account/test", send("POST")),
  getBillingReadiness: () => apiJson<BillingReadiness>("/billing/readiness"),
  getBillingOnboarding: () => apiJson<BillingOnboardingState>("/billing/onboarding"),
  getBillingReminders: () => apiJson<BillingReminders>("/billing/account/reminders"),
  saveBillingReminders: (input: BillingRemindersInput) => apiJson<BillingReminders>("/billing/account/reminders", send("PATCH", input)),

  previewTitleBoletos: (titleId: string) => apiJson<TitleBoletoPreview>(titlePath(titleId) + "/preview"),
  registerTitleBoletos: (titleId: string, call: IdempotentCall = {}) =>
    apiJson<BoletoIssueOutcome[]>(titlePath(titleId) + "/boletos", send("POST", undefined, call.idempotencyKey)),
  sendTitleBoletos: (titleId: string, call: IdempotentCall = {}) => apiJson<EmailDelivery>(titlePath(titleId) + "/send", send("POST", undefined, call.idempotencyKey)),
  shareTitleLink: (titleId: string) => apiJson<ShareLink>(titlePath(titleId) + "/share-link", send("POST")),
  downloadCarnePdf: (titleId: string) => apiBlob(titlePath(titleId) + "/carne.pdf"),
  listTitleSendLogs: (titleId: string) => apiJson<SendLogEntry[]>(titlePath(titleId) + "/send-logs"),

  previewInstallmentBoleto: (installmentId: string) => apiJson<BoletoPreview>(installmentPath(installmentId) + "/preview"),
  registerInstallmentBoleto: (installmentId: string, call: IdempotentCall = {}) =>
    apiJson<BoletoCharge>(installmentPath(installmentId) + "/boleto", send("POST", undefined, call.idempotencyKey)),

  // One request for a whole page of installments; the caller maps the answer by installmentId.
  listCharges: (installmentIds: readonly string[]) => apiJson<BoletoCharge[]>("/billing/charges" + buildQuery({ installmentIds })),
  refreshCharge: (chargeId: string) => apiJson<BoletoCharge>(chargePath(chargeId) + "/refresh", send("POST")),
  cancelCharge: (chargeId: string) => apiJson<BoletoCharge>(chargePath(chargeId) + "/cancel", send("POST")),
  downloadChargePdf: (chargeId: string) => apiBlob(chargePath(chargeId) + "/pdf"),
  downloadChargesPdf: (chargeIds: readonly string[]) => apiBlob("/billing/charges/pdf", send("POST", { chargeIds })),
  sendCharge: (chargeId: string, call: IdempotentCall = {}) => apiJson<EmailDelivery>(chargePath(chargeId) + "/send", send("POST", undefined, call.idempotencyKey)),
  sendCharges: (chargeIds: readonly string[], call: IdempotentCall = {}) => apiJson<EmailDelivery>("/billing/charges/send", send("POST", { chargeIds }, call.idempotencyKey)),
  shareChargeLink: (chargeId: string) => apiJson<ShareLink>(chargePath(chargeId) + "/share-link", send("POST")),

  createSendLog: (input: SendLogInput, call: IdempotentCall = {}) => apiJson<unknown>("/billing/send-logs", send("POST", input, call.idempotencyKey)),
  updateSendLog: (logId: string, sentAt: string) => apiJson<SendLogEntry>("/billing/send-logs/" + pathSegment(logId), send("PATCH", { sentAt })),
  deleteSendLog: (logId: string) => apiJson<void>("/billing/send-logs/" + pathSegment(logId), send("DELETE")),

  listSubscriptions: () => apiJson<BillingSubscription[]>("/billing/subscriptions"),
  createSubscription: (input: SubscriptionInput, call: IdempotentCall = {}) => apiJson<unknown>("/billing/subscriptions", send("POST", input, call.idempotencyKey)),
  updateSubscription: (id: string, changes: Partial<SubscriptionInput>) => apiJson<unknown>(subscriptionPath(id), send("PATCH", changes)),
  previewSubscription: (id: string) => apiJson<SubscriptionPreview>(subscriptionPath(id) + "/preview"),
  // A run enters a receivable and registers its boleto: a retry carries the first try's key.
  runSubscription: (id: string, call: IdempotentCall = {}) => apiJson<SubscriptionRun>(subscriptionPath(id) + "/run", send("POST", undefined, call.idempotencyKey)),

  getExternalBoletosSummary: () => apiJson<ExternalBoletosSummary>("/billing/external-boletos/summary"),
  getExternalBoletosScan: () => apiJson<ExternalBoletoScan>("/billing/external-boletos/scan"),
  startExternalBoletosScan: (days: 30 | 60 | 90) => apiJson<ExternalBoletoScan>("/billing/external-boletos/scan", send("POST", { days })),
  attachExternalBoleto: (nossoNumero: string, installmentId: string, call: IdempotentCall = {}) =>
    apiJson<unknown>(externalPath(nossoNumero) + "/attach", send("POST", { installmentId }, call.idempotencyKey)),
  createReceivableFromExternalBoleto: (nossoNumero: string, categoryId: string, call: IdempotentCall = {}) =>
    apiJson<unknown>(externalPath(nossoNumero) + "/create", send("POST", { categoryId }, call.idempotencyKey)),

  listOverdueBoletos: () => apiJson<OverdueCustomerGroup[]>("/billing/overdue"),

  // By number (with the Bling unit, left out when empty) or by the invoice's id.
  lookupInvoiceForCharge: (query: { q: string; unit?: string } | { id: string }) =>
    apiJson<InvoiceChargeLookupAnswer>(
      "/billing/invoice-charges/lookup" + buildQuery("id" in query ? { id: query.id } : { q: query.q, unit: query.unit || undefined }),
    ),
  // A charge makes a title and its boletos: a retry carries the key of the first try.
  createInvoiceCharges: (input: InvoiceChargeInput, call: IdempotentCall = {}) =>
    apiJson<InvoiceChargeResult>("/billing/invoice-charges", send("POST", input, call.idempotencyKey)),

  // The customer's page: no session and no store parameter.
  getPublicBoletoLink: (token: string) => apiJson<PublicBoletoLink>(publicPath(token), {}, { publicEndpoint: true }),
  // A plain link from the back-end's own base, fetched without a token.
  publicBoletoPdfUrl: (token: string) => apiBaseUrl + publicPath(token) + "/pdf",
};
