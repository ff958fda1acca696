// Saving the store's bank agreement: every field checked as the bank needs it, the write-only
// credentials kept apart from the record, and what the bank still lacks named in one refusal.
// Nothing is written before every check passed.

import { HttpError } from "../errors.js";
import type { Body } from "../fields.js";
import type { BillingProvider, StubBillingAccount } from "./records.js";
import type { StubBankSecrets } from "./setup-records.js";
import type { FinanceState } from "../finance/records.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { finance: FinanceState };

const PROVIDERS: readonly BillingProvider[] = ["sicoob", "inter", "bb"];
const ENVIRONMENTS = ["homologacao", "producao"] as const;
const AFTER_DUE_ACTIONS = ["nao_aplicar", "protestar", "negativar"] as const;
const AFTER_DUE_LIMITS = { protestar: [3, 29], negativar: [1, 29] } as const;
const MAX_BB_AGREEMENT = 9_999_999;
const MAX_PEM_LENGTH = 20_000;
const MAX_CREDENTIAL_LENGTH = 500;

const AGREEMENT_MESSAGES = {
  provider: "Escolha o banco: sicoob, inter ou bb.",
  environment: "Ambiente inválido: homologacao ou producao.",
  number: (field: string) => `Campo ${field} inválido: um número inteiro sem sinal.`,
  sicoobBeneficiary: "Informe o código do beneficiário (número do cliente no Sicoob).",
  bbAgreement: "Informe o número do convênio de cobrança do BB (até 7 dígitos).",
  bbBranch: "Informe a agência e a variação da carteira do convênio.",
  account: "Informe a conta corrente, só números.",
  withPix: "Campo withPix inválido.",
  cashAccount: "Conta de destino não encontrada ou inativa.",
  credential: (field: string) => `Campo ${field} inválido.`,
  notThisBank: (field: string) => `O campo ${field} não vale para este banco.`,
  pemPair: "Envie o certificado (.crt) e a chave (.key) juntos.",
  pem: "Certificado ou chave não estão no formato PEM.",
  afterDueAction: "Escolha protestar, negativar ou não aplicar.",
  protestRange: "O protesto vai de 3 a 29 dias após o vencimento.",
  negativateRange: "A negativação vai de 1 a 29 dias após o vencimento.",
  afterDueDaysNone: "Sem protesto nem negativação, afterDueDays é null.",
  missing: (items: string[], provider: BillingProvider) =>
    provider === "sicoob" ? "Em produção o client_id é obrigatório." : `Informe ${items.join(", ")} ${provider === "inter" ? "da integração Inter" : "do aplicativo no Portal Developers BB"}.`,
} as const;

const NO_SECRETS: StubBankSecrets = { clientId: null, clientSecret: null, appKey: null, certificatePem: null, privateKeyPem: null };

function whole(body: Body, field: string, { nullable = false, min = 0 } = {}): number | null {
  const value = body[field];
  if (value === null && nullable) return null;
  if (typeof value !== "number" || !Number.isSafeInteger(value) || value < min) throw new HttpError(422, AGREEMENT_MESSAGES.number(field));
  return value;
}

function credential(body: Body, field: string, allowed: boolean, maxLength = MAX_CREDENTIAL_LENGTH): string | undefined {
  if (!(field in body)) return undefined;
  if (!allowed) throw new HttpError(422, AGREEMENT_MESSAGES.notThisBank(field));
  const value = body[field];
  if (typeof value !== "string" || value.trim() === "" || value.length > maxLength) throw new HttpError(422, AGREEMENT_MESSAGES.credential(field));
  return value.trim();
}

function afterDue(body: Body): { action: StubBillingAccount["afterDueAction"]; days: number | null } {
  const action = body.afterDueAction;
  if (!AFTER_DUE_ACTIONS.includes(action as never)) throw new HttpError(422, AGREEMENT_MESSAGES.afterDueAction);
  const days = body.afterDueDays;
  if (action === "nao_aplicar") {
    if (days !== null && days !== undefined) throw new HttpError(422, AGREEMENT_MESSAGES.afterDueDaysNone);
    return { action: "nao_aplicar", days: null };
  }
  const [min, max] = AFTER_DUE_LIMITS[action as "protestar" | "negativar"];
  if (typeof days !== "number" || !Number.isSafeInteger(days) || days < min || days > max) {
    throw new HttpError(422, action === "protestar" ? AGREEMENT_MESSAGES.protestRange : AGREEMENT_MESSAGES.negativateRange);
  }
  return { action: action as "protestar" | "negativar", days };
}

function cashAccountOf(ctx: RequestOf<State>, value: unknown): string | null {
  if (value === null) return null;
  const found = ctx.state.finance.cashAccounts.find((account) => account.id === value && account.storeId === ctx.store?.id && account.active);
  if (!found) throw new HttpError(422, AGREEMENT_MESSAGES.cashAccount);
  return found.id;
}

// The credentials each bank needs before it issues a boleto, by their names in the refusal.
function missingCredentials(provider: BillingProvider, environment: string, secrets: StubBankSecrets): string[] {
  const missing: [string, boolean][] =
    provider === "inter"
      ? [["client_id", !secrets.clientId], ["client_secret", !secrets.clientSecret], ["certificado (.crt) e chave (.key)", !secrets.certificatePem]]
      : provider === "bb"
        ? [["client_id", !secrets.clientId], ["client_secret", !secrets.clientSecret], ["developer_application_key", !secrets.appKey]]
        : [["client_id", environment === "producao" && !secrets.clientId]];
  return missing.filter(([, absent]) => absent).map(([name]) => name);
}

export function saveAgreement(ctx: RequestOf<State>, body: Body, stored: StubBillingAccount | null, storedSecrets: StubBankSecrets | null) {
  const provider = body.provider as BillingProvider;
  if (!PROVIDERS.includes(provider)) throw new HttpError(422, AGREEMENT_MESSAGES.provider);
  const environment = body.environment as StubBillingAccount["environment"];
  if (!ENVIRONMENTS.includes(environment)) throw new HttpError(422, AGREEMENT_MESSAGES.environment);
  const numeroCliente = whole(body, "numeroCliente")!;
  const numeroContaCorrente = whole(body, "numeroContaCorrente")!;
  if (provider === "sicoob" && numeroCliente === 0) throw new HttpError(422, AGREEMENT_MESSAGES.sicoobBeneficiary);
  if (provider === "bb" && (numeroCliente === 0 || numeroCliente > MAX_BB_AGREEMENT)) throw new HttpError(422, AGREEMENT_MESSAGES.bbAgreement);
  if (provider === "inter" && numeroCliente !== 0) throw new HttpError(422, AGREEMENT_MESSAGES.notThisBank("numeroCliente"));
  if (provider !== "inter" && numeroContaCorrente === 0) throw new HttpError(422, AGREEMENT_MESSAGES.account);
  const codigoModalidade = whole(body, "codigoModalidade", { min: 1 })!;
  const numeroContratoCobranca = whole(body, "numeroContratoCobranca", { nullable: true });
  if (typeof body.withPix !== "boolean") throw new HttpError(422, AGREEMENT_MESSAGES.withPix);
  const cashAccountId = cashAccountOf(ctx, body.cashAccountId);

  const bb = provider === "bb";
  let bbFields: Pick<StubBillingAccount, "numeroCarteira" | "numeroVariacaoCarteira" | "agencia" | "nextTituloNumero" | "afterDueAction" | "afterDueDays"> = {
    numeroCarteira: 17, numeroVariacaoCarteira: null, agencia: null, nextTituloNumero: null, afterDueAction: null, afterDueDays: null,
  };
  if (bb) {
    const numeroCarteira = whole(body, "numeroCarteira", { min: 1 })!;
    if (!("agencia" in body) || !("numeroVariacaoCarteira" in body)) throw new HttpError(422, AGREEMENT_MESSAGES.bbBranch);
    const agencia = whole(body, "agencia", { min: 1 });
    const numeroVariacaoCarteira = whole(body, "numeroVariacaoCarteira", { min: 1 });
    const nextTituloNumero = whole(body, "nextTituloNumero", { nullable: true, min: 1 });
    const rule = afterDue(body);
    bbFields = { numeroCarteira, agencia, numeroVariacaoCarteira, nextTituloNumero, afterDueAction: rule.action, afterDueDays: rule.days };
  }

  const typed = {
    clientId: credential(body, "clientId", true),
    clientSecret: credential(body, "clientSecret", provider !== "sicoob"),
    appKey: credential(body, "appKey", bb),
    certificatePem: credential(body, "certificatePem", provider === "inter", MAX_PEM_LENGTH),
    privateKeyPem: credential(body, "privateKeyPem", provider === "inter", MAX_PEM_LENGTH),
  };
  if ((typed.certificatePem === undefined) !== (typed.privateKeyPem === undefined)) throw new HttpError(422, AGREEMENT_MESSAGES.pemPair);
  if (typed.certificatePem !== undefined && !(typed.certificatePem.startsWith("-----BEGIN") && typed.privateKeyPem!.startsWith("-----BEGIN"))) {
    throw new HttpError(422, AGREEMENT_MESSAGES.pem);
  }
  // Credentials belong to one bank: a change of bank starts from none.
  const kept = stored && stored.provider === provider && storedSecrets ? storedSecrets : NO_SECRETS;
  const secrets: StubBankSecrets = {
    clientId: typed.clientId ?? kept.clientId,
    clientSecret: typed.clientSecret ?? kept.clientSecret,
    appKey: typed.appKey ?? kept.appKey,
    certificatePem: typed.certificatePem ?? kept.certificatePem,
    privateKeyPem: typed.privateKeyPem ?? kept.privateKeyPem,
  };
  const missing = missingCredentials(provider, environment, secrets);
  if (missing.length > 0) throw new HttpError(422, AGREEMENT_MESSAGES.missing(missing, provider));

  const account: StubBillingAccount = {
    provider, environment, numeroCliente, numeroContaCorrente, codigoModalidade, numeroContratoCobranca, cashAccountId, withPix: body.withPix,
    ...bbFields,
    hasClientId: secrets.clientId !== null,
    hasClientSecret: secrets.clientSecret !== null,
    hasCertificate: secrets.certificatePem !== null,
    hasAppKey: secrets.appKey !== null,
  };
  return { account, secrets };
}
