// The bank agreement's working copy, its checks before saving and the body it sends. All texts
// but the Pix switch, so the inputs keep exactly what was typed.

import { AfterDueAction, DEFAULT_AFTER_DUE_DAYS, validateAfterDue } from "@/shared/installments";
import type { BillingAccount, BillingAccountInput, BillingEnvironment, BillingProvider } from "@/features/billing";
import { AGREEMENT_TEXTS as T } from "./agreement-texts";

export interface AgreementForm {
  provider: BillingProvider;
  environment: BillingEnvironment;
  numeroCliente: string;
  numeroContaCorrente: string;
  numeroContratoCobranca: string;
  codigoModalidade: string;
  cashAccountId: string;
  withPix: boolean;
  clientId: string;
  clientSecret: string;
  certificatePem: string;
  privateKeyPem: string;
  appKey: string;
  numeroCarteira: string;
  numeroVariacaoCarteira: string;
  agencia: string;
  nextTituloNumero: string;
  afterDueAction: AfterDueAction;
  afterDueDays: string;
}

const SECRETS = { clientId: "", clientSecret: "", certificatePem: "", privateKeyPem: "", appKey: "" };

export const BILLING_ACCOUNT_DEFAULTS: AgreementForm = {
  provider: "sicoob",
  environment: "homologacao",
  numeroCliente: "",
  numeroContaCorrente: "",
  numeroContratoCobranca: "",
  codigoModalidade: "1",
  cashAccountId: "",
  withPix: true,
  ...SECRETS,
  numeroCarteira: "17",
  numeroVariacaoCarteira: "",
  agencia: "",
  nextTituloNumero: "",
  afterDueAction: AfterDueAction.NONE,
  afterDueDays: String(DEFAULT_AFTER_DUE_DAYS),
};

const asText = (value: number | null | undefined) => (value === null || value === undefined ? "" : String(value));

// The stored agreement as the form shows it; the secrets never come back, so they start empty.
export function formFromAccount(account: BillingAccount | null): AgreementForm {
  if (!account) return { ...BILLING_ACCOUNT_DEFAULTS };
  return {
    provider: account.provider,
    environment: account.environment,
    numeroCliente: asText(account.numeroCliente),
    numeroContaCorrente: asText(account.numeroContaCorrente),
    numeroContratoCobranca: asText(account.numeroContratoCobranca),
    codigoModalidade: asText(account.codigoModalidade),
    cashAccountId: account.cashAccountId ?? "",
    withPix: account.withPix,
    ...SECRETS,
    numeroCarteira: asText(account.numeroCarteira ?? 17),
    numeroVariacaoCarteira: asText(account.numeroVariacaoCarteira),
    agencia: asText(account.agencia),
    nextTituloNumero: asText(account.nextTituloNumero),
    afterDueAction: account.afterDueAction ?? AfterDueAction.NONE,
    afterDueDays: asText(account.afterDueDays ?? DEFAULT_AFTER_DUE_DAYS),
  };
}

// Digits only give their number; anything else, the empty text included, gives null.
export function digitsOrNull(text: string): number | null {
  return /^\d+$/.test(text) ? Number(text) : null;
}

export const keepDigits = (typed: string, maxLength?: number) => {
  const digits = typed.replace(/\D/g, "");
  return maxLength === undefined ? digits : digits.slice(0, maxLength);
};

export function bankShortName(provider: BillingProvider): string {
  if (provider === "inter") return "Inter";
  if (provider === "bb") return "Banco do Brasil";
  return "Sicoob";
}

// Which stored credentials count for the bank shown: those of an agreement of that same bank.
export interface StoredCredentials {
  clientSecret: boolean;
  appKey: boolean;
  certificate: boolean;
}

export function storedCredentials(account: BillingAccount | null, provider: BillingProvider): StoredCredentials {
  const same = account !== null && account.provider === provider;
  return { clientSecret: same && account.hasClientSecret, appKey: same && account.hasAppKey, certificate: same && account.hasCertificate };
}

// The client_id input is open unless the stored agreement of this bank has one.
export const clientIdStartsOpen = (account: BillingAccount | null, provider: BillingProvider) => !(account && account.provider === provider && account.hasClientId);

const MAX_BB_AGREEMENT = 9_999_999;

export interface AgreementContext {
  stored: BillingAccount | null;
  clientIdOpen: boolean;
}

function missingCredentials(form: AgreementForm, { stored, clientIdOpen }: AgreementContext): string[] {
  const changed = stored === null || stored.provider !== form.provider;
  const kept = storedCredentials(stored, form.provider);
  const missing: [string, boolean][] = [
    ["client_id", (changed || clientIdOpen) && form.clientId.trim() === ""],
    ["client_secret", (changed || !kept.clientSecret) && form.clientSecret.trim() === ""],
  ];
  if (form.provider === "inter") missing.push(["certificado (.crt) e chave (.key)", (changed || !kept.certificate) && (form.certificatePem === "" || form.privateKeyPem === "")]);
  if (form.provider === "bb") missing.push(["developer_application_key", (changed || !kept.appKey) && form.appKey.trim() === ""]);
  return missing.filter(([, absent]) => absent).map(([name]) => name);
}

// The first fault of the form, in the order the card checks them; null when it may be saved.
export function agreementProblem(form: AgreementForm, context: AgreementContext): string | null {
  const inter = form.provider === "inter";
  const number = inter ? 0 : digitsOrNull(form.numeroCliente);
  const account = digitsOrNull(form.numeroContaCorrente) ?? (inter ? 0 : null);
  if (inter) {
    const missing = missingCredentials(form, context);
    if (missing.length > 0) return T.interMissing(missing);
    if ((form.certificatePem === "") !== (form.privateKeyPem === "")) return T.interPair;
  } else if (form.provider === "bb") {
    if (number === null || number === 0 || number > MAX_BB_AGREEMENT) return T.bbAgreement;
    const branch = digitsOrNull(form.agencia);
    const variation = digitsOrNull(form.numeroVariacaoCarteira);
    if (!branch || !variation) return T.bbBranch;
    const missing = missingCredentials(form, context);
    if (missing.length > 0) return T.bbMissing(missing);
  } else if (!number) {
    return T.sicoobBeneficiary;
  }
  if (account === null) return T.accountMissing;
  if (form.provider === "bb") {
    const problem = validateAfterDue({ action: form.afterDueAction, days: digitsOrNull(form.afterDueDays) });
    if (problem) return problem;
  }
  const clientIdKnown = (context.stored?.provider === "sicoob" && context.stored.hasClientId) || form.clientId.trim() !== "";
  if (form.provider === "sicoob" && form.environment === "producao" && !clientIdKnown) return T.sicoobProductionClientId;
  return null;
}

// The body of the save: the Banco do Brasil fields only for that bank, the credentials only when typed.
export function agreementBody(form: AgreementForm, { clientIdOpen }: Pick<AgreementContext, "clientIdOpen">): BillingAccountInput {
  const inter = form.provider === "inter";
  const body: BillingAccountInput = {
    provider: form.provider,
    environment: form.environment,
    numeroCliente: inter ? 0 : (digitsOrNull(form.numeroCliente) ?? 0),
    numeroContaCorrente: digitsOrNull(form.numeroContaCorrente) ?? 0,
    codigoModalidade: digitsOrNull(form.codigoModalidade) ?? 1,
    numeroContratoCobranca: digitsOrNull(form.numeroContratoCobranca),
    cashAccountId: form.cashAccountId === "" ? null : form.cashAccountId,
    withPix: form.withPix,
  };
  if (clientIdOpen && form.clientId.trim() !== "") body.clientId = form.clientId.trim();
  if (form.provider !== "sicoob" && form.clientSecret.trim() !== "") body.clientSecret = form.clientSecret.trim();
  if (form.provider === "bb") {
    body.numeroCarteira = digitsOrNull(form.numeroCarteira) ?? 17;
    const variation = digitsOrNull(form.numeroVariacaoCarteira);
    const branch = digitsOrNull(form.agencia);
    if (variation !== null) body.numeroVariacaoCarteira = variation;
    if (branch !== null) body.agencia = branch;
    body.nextTituloNumero = digitsOrNull(form.nextTituloNumero);
    body.afterDueAction = form.afterDueAction;
    body.afterDueDays = form.afterDueAction === AfterDueAction.NONE ? null : digitsOrNull(form.afterDueDays);
    if (form.appKey.trim() !== "") body.appKey = form.appKey.trim();
  }
  if (inter && form.certificatePem !== "" && form.privateKeyPem !== "") {
    body.certificatePem = form.certificatePem;
    body.privateKeyPem = form.privateKeyPem;
  }
  return body;
}
