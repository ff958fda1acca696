// The dialogs that change money already booked, opened by the accounts page for one row.
export { SettleInstallmentDialog } from "./SettleInstallmentDialog";
export { ReverseSettlementDialog } from "./ReverseSettlementDialog";
export { RemoveTitleDialog } from "./RemoveTitleDialog";
