import { apiJson, buildQuery, pathSegment } from "@/shared/api";
import { financeCategoriesApi } from "@/shared/finance-categories";
import type {
  BalancePoint,
  CashAccount,
  CashReconciliation,
  CategoryExpense,
  CategoryQuery,
  ClosingRow,
  CreatedTitle,
  CreateEntryRequest,
  CreateRecurrenceRequest,
  DreReport,
  FinanceCategory,
  FinanceInstallment,
  FinanceSetup,
  FinanceStartDatePreview,
  FinanceSummaryAnswer,
  FinanceTitle,
  InstallmentQuery,
  Paged,
  Recurrence,
  RecurrencePatch,
  RecurrenceQuery,
  SettlementRequest,
  StartFinanceRequest,
  TitleDirection,
  TitleRemoval,
} from "./records";

export * from "./records";

// Every id goes in as one encoded segment, so none can reach another endpoint than the one meant.
const recurrencePath = (id: string) => "/finance/recurrences/" + pathSegment(id);
const titlePath = (id: string) => "/finance/titles/" + pathSegment(id);
const settlementPath = (id: string) => "/finance/settlements/" + pathSegment(id);
const send = (method: string, body?: unknown): RequestInit => ({ method, body: body === undefined ? undefined : JSON.stringify(body) });

export const financeApi = {
  getFinanceSetup: () => apiJson<FinanceSetup>("/finance/setup"),
  startFinance: (body: StartFinanceRequest) => apiJson<unknown>("/finance/setup", send("POST", body)),
  setFinanceStartDate: (date: string) => apiJson<FinanceSetup>("/finance/setup/start-date", send("PATCH", { financeStartedAt: date })),
  previewFinanceStartDate: (date: string) => apiJson<FinanceStartDatePreview>("/finance/setup/start-date/preview" + buildQuery({ date })),
  // Without a month the back-end answers its current one, and no query string is sent at all.
  getFinanceSummary: (month?: string) => apiJson<FinanceSummaryAnswer>("/finance/summary" + buildQuery({ month })),
  getBalanceSeries: (month: string) => apiJson<BalancePoint[]>("/finance/balance-series" + buildQuery({ month })),
  getExpensesByCategory: (month: string) => apiJson<CategoryExpense[]>("/finance/expenses-by-category" + buildQuery({ month })),
  getReconciliation: (month: string) => apiJson<CashReconciliation>("/finance/reconciliation" + buildQuery({ month })),
  getMonthClosing: (month: string) => apiJson<ClosingRow[]>("/finance/closing" + buildQuery({ month })),
  getDreReport: (from: string, to: string) => apiJson<DreReport>("/finance/reports/dre" + buildQuery({ from, to })),
  listCashAccounts: () => apiJson<CashAccount[]>("/finance/cash-accounts"),
  listFinanceCategories: (query: CategoryQuery = {}): Promise<FinanceCategory[]> => financeCategoriesApi.listFinanceCategories(query),
  suggestDescriptions: (q: string, direction: TitleDirection) => apiJson<string[]>("/finance/descriptions" + buildQuery({ q, direction })),
  listInstallments: (query: InstallmentQuery = {}) =>
    apiJson<Paged<FinanceInstallment>>(
      "/finance/installments" +
        buildQuery({
          direction: query.direction,
          status: query.status,
          overdue: query.overdue,
          partyId: query.partyId,
          dueTo: query.dueTo,
          pending: query.pending,
          page: query.page,
          perPage: query.perPage,
        }),
    ),
  createEntry: (body: CreateEntryRequest) => apiJson<CreatedTitle>("/finance/entries", send("POST", body)),
  listRecurrences: (query: RecurrenceQuery = {}) =>
    apiJson<Paged<Recurrence>>("/finance/recurrences" + buildQuery({ direction: query.direction, page: query.page, perPage: query.perPage })),
  createRecurrence: (body: CreateRecurrenceRequest) => apiJson<unknown>("/finance/recurrences", send("POST", body)),
  updateRecurrence: (id: string, patch: RecurrencePatch) => apiJson<unknown>(recurrencePath(id), send("PATCH", patch)),
  pauseRecurrence: (id: string) => apiJson<unknown>(recurrencePath(id) + "/pause", send("POST")),
  resumeRecurrence: (id: string) => apiJson<unknown>(recurrencePath(id) + "/resume", send("POST")),
  endRecurrence: (id: string) => apiJson<unknown>(recurrencePath(id) + "/end", send("POST")),
  getTitle: (id: string) => apiJson<FinanceTitle>(titlePath(id)),
  getTitleRemoval: (id: string) => apiJson<TitleRemoval>(titlePath(id) + "/removal"),
  cancelTitle: (id: string, reason: string) => apiJson<unknown>(titlePath(id) + "/cancel", send("POST", { reason })),
  deleteTitle: (id: string) => apiJson<unknown>(titlePath(id), send("DELETE")),
  createSettlement: (body: SettlementRequest) => apiJson<unknown>("/finance/settlements", send("POST", body)),
  reverseSettlement: (id: string, reason: string) => apiJson<unknown>(settlementPath(id) + "/reversal", send("POST", { reason })),
};
