// The finance resource's vocabularies and records as the back-end sends and receives them. Money
// is a decimal number of reais with two decimals; dates are YYYY-MM-DD; months YYYY-MM.

import { FlowDirection, type AfterDueAction, type CashAccount, type CategoryQuery, type FinanceCategory, type InstallmentPlanRow } from "@/shared/records";

export { FlowDirection, type CashAccount, type CategoryQuery, type FinanceCategory };

export const TitleDirection = { RECEIVABLE: "receivable", PAYABLE: "payable" } as const;
export type TitleDirection = (typeof TitleDirection)[keyof typeof TitleDirection];

type PartyType = "customer" | "supplier" | "none";

export const RecurrenceFrequency = {
  WEEKLY: "weekly",
  BIWEEKLY: "biweekly",
  MONTHLY: "monthly",
  QUARTERLY: "quarterly",
  SEMIANNUAL: "semiannual",
  YEARLY: "yearly",
} as const;
export type RecurrenceFrequency = (typeof RecurrenceFrequency)[keyof typeof RecurrenceFrequency];

export const RECURRENCE_FREQUENCY_LABELS: Record<RecurrenceFrequency, string> = {
  weekly: "Semanal",
  biweekly: "Quinzenal",
  monthly: "Mensal",
  quarterly: "Trimestral",
  semiannual: "Semestral",
  yearly: "Anual",
};

type InstallmentStatus = "open" | "partial" | "settled" | "cancelled";
export type RecurrenceStatus = "active" | "paused" | "ended" | "completed";
export type DocumentType = "nota_fiscal" | "recibo" | "sem_documento";

export const DOCUMENT_TYPE_LABELS: Record<DocumentType, string> = {
  nota_fiscal: "Nota fiscal",
  recibo: "Recibo",
  sem_documento: "Sem documento",
};

/** "in" is what a receivable brings, "out" what a payable takes. */
export const titleDirectionOf = (direction: FlowDirection): TitleDirection => (direction === "in" ? "receivable" : "payable");

export interface FinanceSetup {
  configured: boolean;
  financeStartedAt: string | null;
  backfill: { salesCount: number; salesTotal: number };
}

export interface StartFinanceRequest {
  openingBalance: number;
  backfillSales: boolean;
}

export interface FinanceStartDatePreview {
  candidate: string;
  balanceNow: number;
  balanceWithCandidate: number;
  settlementsMoved: number;
  delta: number;
  blocked: string | null;
}

export interface FinanceSummary {
  balance: number;
  projectedEndOfMonth: number;
  beforeStart: number;
  inMonth: number;
  inMonthCount: number;
  outMonth: number;
  outMonthCount: number;
  toReceive: number;
  toPay: number;
  receivableOverdueCount: number;
  receivableOverdueAmount: number;
  payableDueThisWeekCount: number;
  dueThisWeekCount: number;
}

/** A summary as an older back-end answers it: the overdue figures under their former names. */
export type FinanceSummaryAnswer = Omit<FinanceSummary, "receivableOverdueCount" | "receivableOverdueAmount" | "payableDueThisWeekCount"> &
  Partial<Pick<FinanceSummary, "receivableOverdueCount" | "receivableOverdueAmount" | "payableDueThisWeekCount">> & {
    overdueCount?: number;
    overdueAmount?: number;
  };

export interface BalancePoint {
  date: string;
  realized: number | null;
  projected: number | null;
}

export interface CategoryExpense {
  categoryName: string;
  amount: number;
}

export interface CashReconciliation {
  salesInMonth: number;
  cardNotYetLanded: number;
  receivedFromEarlierMonths: number;
  otherInflows: number;
}

export interface FinanceInstallment {
  id: string;
  titleId: string;
  direction: TitleDirection;
  description: string;
  partyType: PartyType;
  partyId: string | null;
  partyName: string | null;
  number: number;
  installmentCount: number | null;
  dueDate: string;
  amount: number;
  paidAmount: number;
  dueAmount: number;
  status: InstallmentStatus;
  overdue: boolean;
  cancelReason: string | null;
  expectedMethod: string | null;
  lastSettledAt: string | null;
  latePenaltyPercent: number | null;
  monthlyInterestPercent: number | null;
}

export interface Settlement {
  id: string;
  kind: string;
  amount: number;
  settledAt: string;
  reversesId: string | null;
  reversalReason: string | null;
  parentSettlementId: string | null;
}

export interface FinanceTitle {
  id: string;
  settlements: Settlement[];
}

export interface TitleRemoval {
  action: "delete" | "cancel";
  blockers: string[];
  reversals: number;
  // Every instalment is cancelled. Read after a cancel whose answer was lost; a back-end that does
  // not say leaves the outcome unknown.
  cancelled?: boolean;
}

export interface CreateEntryRequest {
  direction: FlowDirection;
  amount: number;
  date: string;
  categoryId: string;
  description: string;
  partyType: PartyType;
  partyId?: string;
  documentType?: DocumentType;
  paidNow: boolean;
  cashAccountId?: string;
  method?: string;
  dueDate?: string;
  installmentPlan?: InstallmentPlanRow[];
  monthlyInterestPercent?: number | null;
  latePenaltyPercent?: number | null;
  afterDueAction?: AfterDueAction;
  afterDueDays?: number;
  idempotencyKey: string;
}

export interface CreatedTitle {
  id: string;
}

export interface CreateRecurrenceRequest {
  direction: FlowDirection;
  amount: number;
  categoryId: string;
  description: string;
  frequency: RecurrenceFrequency;
  startDate: string;
  endDate?: string;
  occurrences?: number;
  partyType: PartyType;
  partyId?: string;
  monthlyInterestPercent?: number | null;
  latePenaltyPercent?: number | null;
  idempotencyKey: string;
}

export interface Recurrence {
  id: string;
  direction: TitleDirection;
  description: string;
  partyName: string | null;
  categoryId: string;
  frequency: RecurrenceFrequency;
  amount: number;
  dueDay: number | null;
  nextOccurrence: string | null;
  occurrences: number | null;
  endDate: string | null;
  status: RecurrenceStatus;
}

export interface RecurrencePatch {
  amount: number;
  description: string;
  categoryId?: string;
}

interface SettlementAllocation {
  installmentId: string;
  amount: number;
}

export interface SettlementRequest {
  cashAccountId: string;
  settledAt: string;
  allocations: SettlementAllocation[];
  idempotencyKey: string;
  actualAmount?: number;
  method?: string;
}

export interface ClosingRow {
  group: FlowDirection;
  categoryId: string;
  categoryName: string;
  total: number;
  withInvoice: number;
  withoutInvoice: number;
}

export interface DreLine {
  key: string;
  label: string;
  subtotal: boolean;
  values: number[];
  total: number;
  verticalPct: (number | null)[];
  verticalPctTotal: number | null;
  categories: { categoryId: string; categoryName: string; values: number[]; total: number }[];
}

export interface DreReport {
  months: string[];
  lines: DreLine[];
  excluded: { total: number; categories: { categoryName: string; values: number[]; total: number }[] };
}

export interface Paged<T> {
  data: T[];
  total: number;
}

export interface InstallmentQuery {
  direction?: TitleDirection;
  status?: InstallmentStatus;
  overdue?: boolean;
  partyId?: string;
  dueTo?: string;
  pending?: boolean;
  page?: number;
  perPage?: number;
}

export interface RecurrenceQuery {
  direction?: TitleDirection;
  page?: number;
  perPage?: number;
}
