// The dialogs that change money already booked, opened by the accounts page for one row.
export { SettleInstallmentDialog, type SettleInstallmentDialogProps } from "./SettleInstallmentDialog";
export { ReverseSettlementDialog, type ReverseSettlementDialogProps } from "./ReverseSettlementDialog";
export { RemoveTitleDialog, type RemoveTitleDialogProps } from "./RemoveTitleDialog";
