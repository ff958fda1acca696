// The billing resource's records: the store's bank agreement, the receivable titles whose
// installments are collected by boletos, the boletos registered at the bank, the log of sends to
// the customer and the public links. Amounts are kept in whole centavos and answered as reais.

import type { BillingSetupState } from "./setup-records.js";

type BoletoStatus = "registrado" | "liquidado" | "baixado";
type BillingEnvironment = "homologacao" | "producao";
export type BillingProvider = "sicoob" | "inter" | "bb";

export interface StubBillingAccount {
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
  afterDueAction: "nao_aplicar" | "protestar" | "negativar" | null;
  afterDueDays: number | null;
  hasClientId: boolean;
  hasClientSecret: boolean;
  hasCertificate: boolean;
  hasAppKey: boolean;
}

export interface StubTitleInstallment {
  id: string;
  number: number;
  dueDate: string;
  amountCents: number;
  /** What finance has received of it so far (a part received by hand leaves the rest open). */
  paidCents: number;
  /** "paga": settled in finance; "cancelada": cancelled there. */
  status: "aberta" | "paga" | "cancelada";
}

/** What a boleto of the installment collects: the part finance has not received yet. */
export const openCentsOf = (installment: StubTitleInstallment) => (installment.status === "aberta" ? Math.max(0, installment.amountCents - installment.paidCents) : 0);

/** A receivable of the store's finance, as far as billing reads it. */
export interface StubReceivableTitle {
  id: string;
  storeId: string;
  customerId: string | null;
  description: string;
  installments: StubTitleInstallment[];
}

export interface StubCharge {
  id: string;
  storeId: string;
  titleId: string;
  installmentId: string;
  status: BoletoStatus;
  nossoNumero: string | null;
  seuNumero: string;
  linhaDigitavel: string | null;
  qrCodePix: string | null;
  amountCents: number;
  listAmountCents: number | null;
  dueDate: string;
  environment: BillingEnvironment;
  paidAt: string | null;
  paidAmountCents: number | null;
  settlementId: string | null;
  settlementSkippedReason: "ja_quitada" | "cancelada" | "homologacao" | null;
  reminderSentAt: string | null;
  registeredAt: string;
}

export interface StubSendLog {
  id: string;
  storeId: string;
  titleId: string;
  channel: "email" | "whatsapp";
  auto: boolean;
  recipient: string | null;
  count: number;
  sentAt: string;
}

interface StubShareToken {
  token: string;
  storeId: string;
  titleId: string;
  /** Set when the link was made for one boleto only. */
  chargeId: string | null;
}

/** A boleto the store issued on the bank's own site, outside the system. */
export interface StubSiteBoleto {
  storeId: string;
  nossoNumero: string;
  payerName: string | null;
  payerDocument: string | null;
  amountCents: number;
  dueDate: string | null;
  /** The day it was issued on the site: a scan of N days finds those of the last N days. */
  issuedOn: string;
  status: BoletoStatus;
  /** Pointed at a receivable: it became one of the system's boletos and leaves the scans. */
  attached: boolean;
}

export interface StubSiteScan {
  status: "running" | "done" | "failed";
  error: string | null;
  days: number;
  /** Reads of the scan still answered "running" before it ends. */
  readsLeft: number;
  from: string;
  to: string;
  scannedAt: string | null;
}

interface SiteBoletoState {
  boletos: StubSiteBoleto[];
  /** The last scan of each store. */
  scans: Map<string, StubSiteScan>;
  /** Reads a new scan answers "running" before its result (a test may raise it). */
  readsWhileRunning: number;
  /** Set: the next scan fails with this reason, as when the bank does not answer. */
  failNextScan: string | null;
}

export interface BillingState {
  /** Per store; a store without an entry has no agreement yet. */
  accounts: Map<string, StubBillingAccount>;
  charges: StubCharge[];
  sendLogs: StubSendLog[];
  shareTokens: StubShareToken[];
  /** "sent", or any other word for a server whose e-mail sending is switched off. */
  emailDelivery: string;
  /** Scripted refusals of the bank, by installment id, with the bank's reason. */
  bankRefusals: Map<string, string>;
  /** Payments the bank has seen and the system not yet asked about: charge id → moment paid. */
  bankPayments: Map<string, string>;
  nextBoletoNumber: number;
  site: SiteBoletoState;
  /** What the billing tab of the settings keeps beside the agreement. */
  setup: BillingSetupState;
}

export const BANK_NAMES: Record<BillingProvider, string> = { sicoob: "Sicoob", inter: "Banco Inter", bb: "Banco do Brasil" };

export const reais = (cents: number) => cents / 100;

export function toChargeAnswer(charge: StubCharge) {
  return {
    id: charge.id,
    installmentId: charge.installmentId,
    status: charge.status,
    nossoNumero: charge.nossoNumero,
    seuNumero: charge.seuNumero,
    linhaDigitavel: charge.linhaDigitavel,
    qrCodePix: charge.qrCodePix,
    amount: reais(charge.amountCents),
    listAmount: charge.listAmountCents === null ? null : reais(charge.listAmountCents),
    dueDate: charge.dueDate,
    environment: charge.environment,
    paidAt: charge.paidAt,
    paidAmount: charge.paidAmountCents === null ? null : reais(charge.paidAmountCents),
    settlementId: charge.settlementId,
    settlementSkippedReason: charge.settlementSkippedReason,
    reminderSentAt: charge.reminderSentAt,
  };
}

export function toSendLogAnswer(log: StubSendLog) {
  return { id: log.id, channel: log.channel, auto: log.auto, recipient: log.recipient, count: log.count, sentAt: log.sentAt };
}
