export { financeApi, type CashAccount, type FinanceSummary } from "./api";
