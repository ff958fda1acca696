// What other features use of finance: the calls and records, the money rules, the CSV writer,
// the idempotency keys and the income categories. Pages are imported by their routes.
export * from "./api";
export { readSummary } from "./money";
export { askFinanceSetup, financeSeenStarted } from "./started";
export { financeWindow } from "./date-window";
export { SettleInstallmentDialog, ReverseSettlementDialog, RemoveTitleDialog } from "./settlement";
export { MonthNavigator } from "./components/MonthNavigator";
