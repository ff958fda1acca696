// What the current first step offers: a main link (with the agreement card's anchor when it lives
// on the billing tab) and, for some steps, a second link.

import { routes } from "@/shared/routes";
import type { BillingProvider } from "@/features/billing/records";
import { BILLING_ACCOUNT_ANCHOR } from "./anchor";

export interface OnboardingLink {
  label: string;
  href: string;
  // Set when the target is the agreement card: the link first tries to scroll to it.
  anchor?: string;
}

export interface OnboardingAction {
  main: OnboardingLink;
  second?: OnboardingLink;
}

const agreementLink = (label: string): OnboardingLink => ({
  label,
  href: `${routes.settingsTab("cobranca")}#${BILLING_ACCOUNT_ANCHOR}`,
  anchor: BILLING_ACCOUNT_ANCHOR,
});

const ONBOARDING_ACTIONS: Readonly<Record<string, OnboardingAction>> = {
  certificate: { main: { label: "Instalar certificado", href: routes.settingsTab("empresa") } },
  account: { main: agreementLink("Configurar convênio") },
  customer: {
    main: { label: "Abrir clientes", href: routes.customers.list },
    second: { label: "Importar do Bling", href: routes.imports("customers") },
  },
  receivable: {
    main: { label: "Lançar conta a receber", href: routes.financeiro.contas },
    second: { label: "Importar contas do Bling", href: routes.imports("titles") },
  },
  test_boleto: { main: { label: "Gerar boleto de teste", href: `${routes.financeiro.contas}?chip=${encodeURIComponent("A receber")}` } },
  production_boleto: { main: agreementLink("Passar para produção") },
};

// Banco do Brasil has no certificate step of its own: its application keys go on the agreement card.
const BB_CERTIFICATE: OnboardingAction = { main: agreementLink("Colar as chaves do aplicativo") };

export function onboardingAction(key: string, provider: BillingProvider | null): OnboardingAction | null {
  if (key === "certificate" && provider === "bb") return BB_CERTIFICATE;
  return ONBOARDING_ACTIONS[key] ?? null;
}
