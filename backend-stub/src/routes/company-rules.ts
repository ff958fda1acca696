// What a PATCH of the company settings may hold, field by field, as the server refuses it: a
// field outside this table is unknown and refused, a field that breaks its rule is refused with
// its own message (422), so a form that let a bad value through learns which one.

import { decimalPlaces } from "../bounds.js";
import { hasDocumentShape } from "../documents.js";
import { issuerUnitsError } from "./issuer-units.js";
import { isPixKey } from "./pix-key.js";
import { COMPANY_NAME_MAX, hasControlCharacters, nameProblem } from "../text-bounds.js";

type Rule = (value: unknown) => boolean;

const text: Rule = (value) => typeof value === "string";
const textOrNull: Rule = (value) => value === null || typeof value === "string";
const digits = (count: number): Rule => (value) => typeof value === "string" && new RegExp(`^\\d{${count}}$`).test(value);
const digitsOrNull = (count: number): Rule => (value) => value === null || digits(count)(value);
const digitsOrEmpty: Rule = (value) => typeof value === "string" && /^\d*$/.test(value);
const integerIn = (low: number, high: number): Rule => (value) => Number.isInteger(value) && (value as number) >= low && (value as number) <= high;
const oneOf = (...values: unknown[]): Rule => (value) => values.includes(value);
const boolean: Rule = (value) => typeof value === "boolean";
const required: Rule = (value) => typeof value === "string" && value.trim() !== "";
// A default rate with at most two decimals, as every rate a receivable carries (the late charges
// are worked out in hundredths of a percent).
const percentOrNull: Rule = (value) =>
  value === null || (typeof value === "number" && Number.isFinite(value) && value >= 0 && value <= 100 && decimalPlaces(value) <= 2);
const keyLabelList: Rule = (value) =>
  Array.isArray(value) && value.every((item) => item !== null && typeof item === "object" && required((item as { key?: unknown }).key) && required((item as { label?: unknown }).label));
const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const SHORT_NAME_MAX = 40;
// A company name is asked for, bound as customers' names are and free of control characters.
const companyNameProblem = (label: string) => (value: unknown) => (typeof value === "string" ? nameProblem(value, label, COMPANY_NAME_MAX) : null);
const companyName = (label: string): Rule => (value) => required(value) && companyNameProblem(label)(value) === null;
const ADDRESS_FIELDS = ["street", "number", "complement", "neighborhood", "city", "state", "zipCode"];
const ASSET_PRESETS = ["oficina", "assistencia", "climatizacao", "generico"];
const ASSET_TEXTS = ["nounSingular", "nounPlural", "identifierLabel", "identifierKey", "descriptionLabel", "descriptionKey"];

const address: Rule = (value) =>
  value !== null && typeof value === "object" && !Array.isArray(value) && Object.entries(value).every(([key, part]) => ADDRESS_FIELDS.includes(key) && text(part));

const assetConfig: Rule = (value) => {
  if (value === null) return true;
  if (typeof value !== "object" || Array.isArray(value)) return false;
  const config = value as Record<string, unknown>;
  return oneOf(...ASSET_PRESETS)(config.preset) && ASSET_TEXTS.every((key) => text(config[key])) && keyLabelList(config.fields);
};

// Read from the number's own decimal text (the shortest one that gives the same number back), not
// by arithmetic on it: 2.3 * 100 is 229.99999999999997 in binary floating point.
const SIMPLES_RATE_TEXT = /^\d{1,2}(\.\d{1,2})?$/;
export const isSimplesRate = (value: unknown): boolean => typeof value === "number" && SIMPLES_RATE_TEXT.test(String(value));
const taxRate: Rule = (value) => value === null || isSimplesRate(value);

const COMPANY_FIELD_RULES: Record<string, { rule: Rule; message: string; detail?: (value: unknown) => string | null }> = {
  name: { rule: companyName("Razão social"), message: "Informe a razão social.", detail: companyNameProblem("Razão social") },
  tradeName: { rule: companyName("Nome fantasia"), message: "Informe o nome fantasia.", detail: companyNameProblem("Nome fantasia") },
  shortName: {
    rule: (value) => value === null || (typeof value === "string" && nameProblem(value, "Nome curto", SHORT_NAME_MAX) === null),
    message: "Nome curto: no máximo 40 caracteres.",
    detail: (value) => (typeof value === "string" ? nameProblem(value, "Nome curto", SHORT_NAME_MAX) : null),
  },
  cnpj: { rule: (value) => typeof value === "string" && hasDocumentShape("PJ", value), message: "CNPJ deve ter 14 caracteres, letras só nos doze primeiros." },
  ie: { rule: text, message: "Inscrição estadual inválida." },
  email: { rule: (value) => value === "" || (typeof value === "string" && EMAIL.test(value) && !hasControlCharacters(value)), message: "Email inválido." },
  phone: { rule: digitsOrEmpty, message: "Telefone: só dígitos." },
  whatsapp: { rule: digitsOrEmpty, message: "WhatsApp: só dígitos." },
  pixKey: { rule: (value) => value === null || (typeof value === "string" && isPixKey(value)), message: "Use CPF, CNPJ, e-mail, telefone com +55 ou a chave aleatória" },
  instagram: { rule: text, message: "Instagram inválido." },
  website: { rule: text, message: "Site inválido." },
  ccm: { rule: text, message: "CCM inválido." },
  taxRegime: { rule: oneOf("simples", "presumido", "real"), message: "Regime tributário inválido." },
  ncmDefault: { rule: text, message: "NCM padrão inválido." },
  cfopDefault: { rule: text, message: "CFOP padrão inválido." },
  crt: { rule: integerIn(1, 4), message: "CRT deve ser de 1 a 4." },
  ibgeCityCode: { rule: digitsOrNull(7), message: "Código IBGE tem 7 dígitos." },
  nfceSeries: { rule: integerIn(1, 999), message: "Série da NFC-e de 1 a 999." },
  nfceEnvironment: { rule: oneOf("homologacao", "producao"), message: "Ambiente da NFC-e inválido." },
  nfseEnvironment: { rule: oneOf("homologacao", "producao"), message: "Ambiente da NFS-e inválido." },
  nfseSeries: { rule: (value) => typeof value === "string" && /^\d{1,5}$/.test(value), message: "Série da NFS-e de 1 a 5 dígitos." },
  opSimpNac: { rule: integerIn(1, 3), message: "Situação no Simples inválida." },
  regApTribSN: { rule: (value) => value === null || integerIn(1, 3)(value), message: "Regime de apuração no Simples inválido." },
  taxRate: { rule: taxRate, message: "Alíquota do Simples de 0 a 99,99%." },
  nfseDefaultServiceCode: { rule: digitsOrNull(6), message: "Código de tributação tem 6 dígitos." },
  nfseProvider: { rule: oneOf("nacional", "sao_paulo"), message: "Emissor da NFS-e inválido." },
  nfseMunicipalServiceCode: { rule: digitsOrNull(5), message: "Código da Prefeitura tem 5 dígitos." },
  nfseCIndOp: { rule: digitsOrNull(6), message: "cIndOp tem 6 dígitos." },
  nfseCClassTrib: { rule: digitsOrNull(6), message: "cClassTrib tem 6 dígitos." },
  address: { rule: address, message: "Endereço inválido." },
  logoFileId: { rule: textOrNull, message: "Logo inválido." },
  primaryColor: { rule: (value) => value === null || (typeof value === "string" && /^#[0-9a-fA-F]{6}$/.test(value)), message: "Cor inválida: use # e seis dígitos hexadecimais." },
  quoteValidityDays: { rule: integerIn(1, 365), message: "Validade do orçamento de 1 a 365 dias." },
  quoteExtraFields: { rule: keyLabelList, message: "Campos extras do orçamento inválidos." },
  assetConfig: { rule: assetConfig, message: "Configuração de atendimento inválida." },
  requireOpenCashRegister: { rule: boolean, message: "Valor inválido para caixa aberto." },
  cashRegisterPerUser: { rule: boolean, message: "Valor inválido para caixa por operador." },
  nfceOfflineContingency: { rule: boolean, message: "Valor inválido para contingência." },
  receiptPaper: { rule: oneOf("bobina80", "bobina58", "a4"), message: "Papel do comprovante inválido." },
  blingIssuerUnits: { rule: (value) => issuerUnitsError(value) === null, message: "Unidades emissoras inválidas.", detail: issuerUnitsError },
  defaultMonthlyInterestPercent: { rule: percentOrNull, message: "Juros ao mês de 0 a 100%, com no máximo duas casas decimais." },
  defaultLatePenaltyPercent: { rule: percentOrNull, message: "Multa de 0 a 100%, com no máximo duas casas decimais." },
};

const UNKNOWN_FIELD_MESSAGE = "Campo desconhecido: ";

// The first broken rule's message, or null when the whole change may be saved.
export function companyPatchError(changes: Record<string, unknown>): string | null {
  for (const [field, value] of Object.entries(changes)) {
    // An own entry only: "constructor" or "__proto__" would otherwise find the object's machinery.
    const entry = Object.hasOwn(COMPANY_FIELD_RULES, field) ? COMPANY_FIELD_RULES[field] : undefined;
    if (!entry) return UNKNOWN_FIELD_MESSAGE + field + ".";
    if (!entry.rule(value)) return entry.detail?.(value) ?? entry.message;
  }
  return null;
}
