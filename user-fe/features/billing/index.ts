// What other features use of billing: the calls and records, the charge messages, the title-boletos
// dialog, the send log and the onboarding steps. The public page is imported by its route from
// its own module.
export * from "./api";
export { formatNossoNumero, boletoStatusLabel, boletoBadgeLabel } from "./rules";
export * from "./messages";
export { publicBoletoUrl } from "./public-link";
export { registerInstallmentBoletoOnce, sendChargeOnce, sendChargesOnce, logWhatsappSendOnce } from "./registration";
export { TitleBoletosDialog } from "./components/TitleBoletosDialog";
export { SendLogList } from "./components/SendLogList";
export { BillingOnboarding } from "./onboarding/BillingOnboarding";
export { BILLING_ACCOUNT_ANCHOR, scrollToAnchor } from "./onboarding/anchor";
