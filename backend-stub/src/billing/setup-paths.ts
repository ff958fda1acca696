// The interface's address of the agreement card, which readiness items and first steps point to.
export const BILLING_ACCOUNT_HREF = "/settings?tab=cobranca#convenio-sicoob";
