// The billing resource's records as the back-end sends them. Amounts are reais (numbers with two
// decimals), due dates are calendar days "YYYY-MM-DD", moments are ISO date-times.

import type { InvoiceCandidate } from "@/features/erp-connection";
import type { AfterDueAction, BillingEnvironment, BoletoIssueOutcome, BoletoStatus } from "@/shared/records";

export { BoletoStatus, type BillingEnvironment, type BoletoCharge, type BoletoIssueOutcome, type BoletoIssueOutcomeKind } from "@/shared/records";

export const BillingProvider = { SICOOB: "sicoob", INTER: "inter", BB: "bb" } as const;
export type BillingProvider = (typeof BillingProvider)[keyof typeof BillingProvider];

// The `dueDay` of a monthly charge that means the month's first business day.
export const FIRST_BUSINESS_DAY = 0;

export interface BillingAccount {
  provider: BillingProvider;
  environment: BillingEnvironment;
  numeroCliente: number;
  numeroContaCorrente: number;
  codigoModalidade: number;
  numeroContratoCobranca: number | null;
  cashAccountId: string | null;
  withPix: boolean;
  numeroCarteira: number;
  numeroVariacaoCarteira: number | null;
  agencia: number | null;
  nextTituloNumero: number | null;
  afterDueAction: AfterDueAction | null;
  afterDueDays: number | null;
  hasClientId: boolean;
  hasClientSecret: boolean;
  hasCertificate: boolean;
  hasAppKey: boolean;
}

type AgreementFields = "provider" | "environment" | "numeroCliente" | "numeroContaCorrente" | "codigoModalidade" | "numeroContratoCobranca" | "cashAccountId" | "withPix";
type BancoDoBrasilFields = "numeroCarteira" | "numeroVariacaoCarteira" | "agencia" | "nextTituloNumero" | "afterDueAction" | "afterDueDays";

// The agreement as the settings form sends it: the Banco do Brasil fields only for that bank, and
// the write-only credentials only when typed.
export type BillingAccountInput = Pick<BillingAccount, AgreementFields> &
  Partial<Pick<BillingAccount, BancoDoBrasilFields>> &
  Partial<Record<"clientId" | "clientSecret" | "appKey" | "certificatePem" | "privateKeyPem", string>>;

export interface BillingAccountTest {
  ok: boolean;
  message: string;
  testedAt: string;
}

interface BillingReadinessItem {
  key: string;
  label: string;
  status: "valid" | "warning" | "missing";
  detail: string | null;
  href: string | null;
}

export interface BillingReadiness {
  ready: boolean;
  items: BillingReadinessItem[];
}

export interface BillingOnboardingState {
  completed: boolean;
  doneCount: number;
  total: number;
  currentKey: string;
  provider: BillingProvider | null;
  steps: { key: string; label: string; done: boolean; detail?: string | null }[];
}

export interface BillingReminders {
  reminderDaysBefore: number;
  overdueNoticeDays: number | null;
  notifyIssuer: boolean;
  issuerEmails: string | null;
  defaultIssuerEmails: string[];
}

export type BillingRemindersInput = Omit<BillingReminders, "defaultIssuerEmails">;

interface BoletoProblem {
  code: string;
  message: string;
  fix?: "customer" | "settings";
  customerId?: string;
}

export interface BoletoPreview {
  amount: number;
  listAmount: number | null;
  dueDate: string;
  latePenaltyPercent: number;
  monthlyInterestPercent: number;
  afterDue: { action: AfterDueAction; days: number | null } | null;
  payer: { name: string; document: string; address: string; neighborhood: string; city: string; state: string; email: string } | null;
  bank: string;
  beneficiary: string | null;
  environment: BillingEnvironment;
  problems: BoletoProblem[];
}

export interface TitleBoletoInstallment {
  installmentId: string;
  number: number;
  dueDate: string;
  amount: number;
  chargeId: string | null;
  nossoNumero: string | null;
  problems: { message: string }[];
}

export interface TitleBoletoPreview {
  description: string;
  payer: { name: string } | null;
  email: string | null;
  bank: string | null;
  environment: BillingEnvironment;
  installmentCount: number | null;
  installments: TitleBoletoInstallment[];
}

export interface EmailDelivery {
  // "sent" when an e-mail left; anything else: e-mail is off on the server and nothing was sent.
  delivery: string;
  count: number;
  to: string;
}

export interface ShareLink {
  token: string;
  customerName: string | null;
  phone: string | null;
}

export interface SendLogEntry {
  id: string;
  channel: "email" | "whatsapp";
  auto: boolean;
  recipient: string | null;
  count: number;
  sentAt: string;
}

export interface SendLogInput {
  titleId: string;
  recipient?: string;
  count?: number;
}

export interface SubscriptionRun {
  status: "lancado" | "emitido" | "enviado" | "falhou";
  message: string | null;
}

export interface BillingSubscription {
  id: string;
  customerName: string | null;
  description: string;
  amount: number;
  listAmount: number | null;
  dueDay: number;
  leadDays: number;
  nextDueDate: string;
  active: boolean;
  lastRun: ({ dueDate: string } & SubscriptionRun) | null;
}

export interface SubscriptionInput {
  customerId: string;
  categoryId: string;
  description: string;
  amount: number;
  listAmount: number | null;
  dueDay: number;
  leadDays: number;
  nextDueDate: string;
  active: boolean;
}

export interface SubscriptionPreview {
  amount: number;
  listAmount: number | null;
  dueDate: string;
  messageLines: string[];
  titleDescription: string;
  payer: { name: string; document: string; address: string; neighborhood: string; city: string; state: string; zipCode: string } | null;
  email: string | null;
  problems: string[];
}

export interface ExternalBoletosSummary {
  enabled: boolean;
  pendingCount: number;
  scannedAt: string | null;
}

interface ExternalBoletoCandidate {
  installmentId: string;
  description: string;
  number: number;
  dueDate: string;
  amount: number;
}

export interface ExternalBoleto {
  nossoNumero: string;
  payerName: string | null;
  payerDocument: string | null;
  amount: number;
  dueDate: string | null;
  status: BoletoStatus;
  customerId: string | null;
  customerName: string | null;
  suggestion: ExternalBoletoCandidate | null;
  candidates: ExternalBoletoCandidate[];
}

export interface ExternalBoletoScan {
  status: string;
  error: string | null;
  result: {
    from: string;
    to: string;
    scannedAt: string;
    sequenceBumpedTo: number | null;
    pending: ExternalBoleto[];
    truncated: boolean;
  } | null;
}

export interface OverdueCustomerGroup {
  customerId: string | null;
  customerName: string;
  phone: string | null;
  email: string | null;
  total: number;
  maxDaysLate: number;
  lastSentAt: string | null;
  boletos: { chargeId: string; titleId: string; description: string; number: number; amount: number; dueDate: string }[];
}

export type PublicBoletoKind = "carne" | "pix" | "boleto";

export interface PublicBoletoItem {
  number: number;
  amount: number;
  dueDate: string;
  status: BoletoStatus;
  linhaDigitavel: string | null;
  pixCopiaECola: string | null;
}

export interface PublicBoletoLink {
  kind: PublicBoletoKind;
  customerName: string | null;
  store: { name: string; logoUrl: string | null };
  description: string;
  items: PublicBoletoItem[];
  hasPdf: boolean;
}

export interface InvoiceChargeLookup {
  blingInvoiceId: string;
  number: string;
  series: string | null;
  issueDate: string | null;
  accessKey: string | null;
  customer: { name: string; document: string | null; email: string | null };
  installments: { number: number; dueDate: string; amount: number }[];
  total: number;
  blocking: string[];
  chargedTitleId: string | null;
}

export type InvoiceChargeLookupAnswer = InvoiceChargeLookup | { candidates: InvoiceCandidate[] };

export interface InvoiceChargeInput {
  blingInvoiceId: string;
  categoryId: string;
  afterDueAction?: AfterDueAction;
  afterDueDays?: number | null;
}

export interface InvoiceChargeResult {
  titleId: string;
  boletos: BoletoIssueOutcome[];
}
