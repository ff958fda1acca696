// What other features use of billing: the calls and records, the charge messages, the title-boletos
// dialog, the send log and the onboarding steps. The public page is imported by its route from
// its own module.
export * from "./api";
export { formatNossoNumero, boletoStatusLabel, boletoBadgeLabel, OVERDUE_LABEL, BOLETO_ISSUE_OUTCOME_LABELS, type BoletoStatusPlace } from "./rules";
export * from "./messages";
export { publicBoletoUrl } from "./public-link";
export { registerTitleBoletosOnce, registerInstallmentBoletoOnce, sendTitleBoletosOnce, sendChargeOnce, sendChargesOnce, logWhatsappSendOnce, forgetWhatsappSends } from "./registration";
export { TITLE_BOLETOS_TEXTS, SEND_LOG_TEXTS, PUBLIC_BOLETO_TEXTS } from "./texts";
export { TitleBoletosDialog, type TitleBoletosDialogProps } from "./components/TitleBoletosDialog";
export { SendLogList, type SendLogListProps } from "./components/SendLogList";
export { BillingOnboarding, type BillingOnboardingProps } from "./onboarding/BillingOnboarding";
export { BILLING_ACCOUNT_ANCHOR, scrollToAnchor } from "./onboarding/anchor";
