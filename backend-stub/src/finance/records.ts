// The finance resource's records: the store's set-up, cash accounts, chart of accounts, titles
// (receivables and payables) with their installments, and the settlements that moved money.
// Amounts are kept in whole centavos and answered as reais. Billing reads the receivable titles
// from here: a title's installment keeps billing's own status word beside what was paid.

import type { StubReceivableTitle, StubTitleInstallment } from "../billing/records.js";

export type TitleDirection = "receivable" | "payable";
export type FlowDirection = "in" | "out";
export type PartyType = "customer" | "supplier" | "none";
export type DocumentType = "nota_fiscal" | "recibo" | "sem_documento";

export interface StubFinanceSetup {
  storeId: string;
  /** The day from which today's balance counts settlements. */
  financeStartedAt: string;
  openingBalanceCents: number;
  /** The store's sales that existed when finance started: brought in by the backfill or left out, never booked live. */
  preStartSaleIds?: string[];
}

interface StubCashAccount {
  id: string;
  storeId: string;
  name: string;
  active: boolean;
  systemKey: string | null;
}

export interface StubFinanceCategory {
  id: string;
  storeId: string;
  name: string;
  direction: FlowDirection;
  parentId: string | null;
  active: boolean;
}

export interface StubFinanceInstallment extends StubTitleInstallment {
  paidCents: number;
  expectedMethod: string | null;
  cancelReason: string | null;
  /**
   * The day it was cancelled. The income statement takes it back out in that month (or in its own
   * month when cancelled before it), so a later cancel leaves an earlier month as it was.
   */
  cancelledOn?: string;
}

export interface StubFinanceTitle extends StubReceivableTitle {
  direction: TitleDirection;
  categoryId: string;
  /** The competence date: the month in which the income or expense counts. */
  date: string;
  partyType: PartyType;
  /** Set for a supplier; customers live in `customerId`, which billing reads. */
  supplierId: string | null;
  documentType: DocumentType | null;
  monthlyInterestPercent: number | null;
  latePenaltyPercent: number | null;
  installments: StubFinanceInstallment[];
  /** Set on a title that came from a spreadsheet: the same row imported again is recognised by it. */
  importKey?: string;
  /** Set on the payable of a purchase or an NF-e entry: the purchase (or import) it pays for. */
  purchaseId?: string;
  /** Set on the receivable of a counter sale: one installment per payment, card ones open until they land. */
  saleId?: string;
}

export interface StubSettlement {
  id: string;
  storeId: string;
  titleId: string;
  installmentId: string;
  kind: "payment";
  /** Signed: positive entered the cash account, negative left it. */
  amountCents: number;
  settledAt: string;
  cashAccountId: string;
  method: string | null;
  reversesId: string | null;
  reversalReason: string | null;
  parentSettlementId: string | null;
  /** A side entry books under its own category (card fee, penalty, interest), not its title's. */
  categoryId?: string;
  /**
   * Brought into the history when the finance started (a sale of the last months): it counts in its
   * month, never in today's balance, which the opening balance already answers for, also when it
   * is dated on the start's own day.
   */
  history?: true;
}

/** A store's own settlement days and card fee of one payment method; the others keep the defaults. */
export interface StubPaymentTerm {
  storeId: string;
  method: string;
  label: string | null;
  settlementDays: number;
  feePercent: number | null;
  /** The fee was typed by the store, so a settlement with a shortfall no longer changes it. */
  feeTyped?: boolean;
}

/** A month the store closed in finance: the accountant's package carries its closing. */
interface StubClosedMonth {
  storeId: string;
  month: string;
  closedAt: string;
}

export type RecurrenceFrequency = "weekly" | "biweekly" | "monthly" | "quarterly" | "semiannual" | "yearly";
type RecurrenceStatus = "active" | "paused" | "ended" | "completed";

export interface StubRecurrence {
  id: string;
  storeId: string;
  direction: TitleDirection;
  description: string;
  partyType: PartyType;
  customerId: string | null;
  supplierId: string | null;
  categoryId: string;
  frequency: RecurrenceFrequency;
  /** Per occurrence. */
  amountCents: number;
  /** The first due date; every later one follows from it. */
  startDate: string;
  endDate: string | null;
  occurrences: number | null;
  monthlyInterestPercent: number | null;
  latePenaltyPercent: number | null;
  status: RecurrenceStatus;
  /** How many occurrences already became titles. */
  generated: number;
}

export interface FinanceState {
  setups: StubFinanceSetup[];
  paymentTerms: StubPaymentTerm[];
  cashAccounts: StubCashAccount[];
  categories: StubFinanceCategory[];
  titles: StubFinanceTitle[];
  settlements: StubSettlement[];
  closedMonths: StubClosedMonth[];
  recurrences: StubRecurrence[];
}

export const titleDirectionOf = (direction: FlowDirection): TitleDirection => (direction === "in" ? "receivable" : "payable");

export function installmentStatus(installment: StubFinanceInstallment): "open" | "partial" | "settled" | "cancelled" {
  if (installment.status === "cancelada") return "cancelled";
  if (installment.status === "paga" || installment.paidCents >= installment.amountCents) return "settled";
  return installment.paidCents > 0 ? "partial" : "open";
}

/** What is still owed on an installment, in centavos. */
export const outstandingCents = (installment: StubFinanceInstallment) =>
  installment.status !== "aberta" ? 0 : Math.max(0, installment.amountCents - installment.paidCents);
