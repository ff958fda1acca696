// The finance calls that pages outside the finance pages read: the month summary (the dashboard's
// balance line) and the cash accounts (where a commission payment leaves from).
import { apiJson } from "@/shared/api";

export interface FinanceSummary {
  balance: number;
  dueThisWeekCount: number;
  [field: string]: unknown;
}

export interface CashAccount {
  id: string;
  name: string;
  active: boolean;
  systemKey: string | null;
}

export const financeApi = {
  // Without a month no query string at all: the back-end answers its current month.
  getFinanceSummary: () => apiJson<FinanceSummary>("/finance/summary"),
  listCashAccounts: () => apiJson<CashAccount[]>("/finance/cash-accounts"),
};
