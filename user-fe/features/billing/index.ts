// What other features use of billing: the calls and records, the planner and after-due rules with
// their controls, the plan checks, the charge messages, the title-boletos dialog and the send log;
// the Bling connection's calls and the choice between NFs that share a number.
// The public page is imported by its route from its own module.
export * from "./api";
export { formatNossoNumero, boletoStatusLabel, boletoBadgeLabel, OVERDUE_LABEL, BOLETO_ISSUE_OUTCOME_LABELS, type BoletoStatusPlace } from "./rules";
export * from "./after-due";
export * from "./planner";
export { checkInstallmentPlan, type PlanFault, type PlanCheckOptions } from "./plan-check";
export { todayInSaoPaulo } from "./today";
export * from "./messages";
export { copyText } from "./copy-text";
export { publicBoletoUrl } from "./public-link";
export { registerTitleBoletosOnce, registerInstallmentBoletoOnce, sendTitleBoletosOnce, sendChargeOnce, sendChargesOnce, logWhatsappSendOnce, forgetWhatsappSends } from "./registration";
export { TITLE_BOLETOS_TEXTS, SEND_LOG_TEXTS, PLANNER_TEXTS, PUBLIC_BOLETO_TEXTS, INVOICE_CANDIDATES_TEXTS } from "./texts";
export * from "./bling-api";
export { jsonInit } from "./request-init";
export { followBlingAuthorisation, safeBlingAuthorisationUrl, BLING_UNSAFE_ADDRESS_MESSAGE } from "./bling-authorisation";
export { InvoiceCandidatesPicker, type InvoiceCandidatesPickerProps } from "./components/InvoiceCandidatesPicker";
export { InstallmentPlanner, type InstallmentPlannerProps } from "./components/InstallmentPlanner";
export { AfterDueSelect, type AfterDueSelectProps } from "./components/AfterDueSelect";
export { TitleBoletosDialog, type TitleBoletosDialogProps } from "./components/TitleBoletosDialog";
export { SendLogList, type SendLogListProps } from "./components/SendLogList";
export { BillingOnboarding, type BillingOnboardingProps } from "./settings/components/BillingOnboarding";
export { BILLING_ACCOUNT_ANCHOR, scrollToAnchor } from "./settings/anchor";
export { BillingSettingsTab } from "./settings/components/BillingSettingsTab";
