// What other features use of finance: the calls and records, the money rules, the CSV writer,
// the idempotency keys and the income categories. Pages are imported by their routes.
export * from "./api";
export { computeLateCharges, outstandingCents, readSummary, settlementBody, type LateCharges, type LateChargeRates } from "./money";
export { csvMoney, moneyCell, financeCsvBlob, financeCsvText, FINANCE_CSV_TYPE, type FinanceCsvRow } from "./csv";
export { newEntryKey, newSettlementKey } from "./keys";
export { financeWindow, outsideWindow, windowMessage } from "./date-window";
export { SettleInstallmentDialog, ReverseSettlementDialog, RemoveTitleDialog } from "./settlement";
export type { SettleInstallmentDialogProps, ReverseSettlementDialogProps, RemoveTitleDialogProps } from "./settlement";
export { MonthNavigator } from "./components/MonthNavigator";
export { PartyPicker, type PartyPickerProps, type PartyKind } from "./components/PartyPicker";
export { FinanceEntryDialog, type FinanceEntryDialogProps } from "./components/FinanceEntryDialog";
export type { PartyValue } from "./entry-rules";
