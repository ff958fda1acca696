// The company and fiscal data form: its fields, which of them the store's notes show, its
// validation, the values it starts from and the change it sends.

import { z } from "zod";
import type { FormFieldConfig } from "@/ui";
import { cnpjCharacters, formatCep, formatCnpj, formatPhone, wholeNumberTransform } from "@/shared/format";
import { COMPANY_NAME_MAX, nameIssue, type CompanySettings } from "@/shared/records";
import { pixKeyError } from "./pix-key";

const option = (value: string, label: string) => ({ value, label });

export const COMPANY_FORM_FIELDS: readonly FormFieldConfig[] = [
  { name: "name", label: "Razão Social" },
  { name: "tradeName", label: "Nome Fantasia" },
  { name: "shortName", label: "Nome curto (título da aba)", placeholder: "Ex.: Casa Aurora", hint: "Sem preencher, usa as duas primeiras palavras do nome fantasia" },
  { name: "cnpj", label: "CNPJ", type: "cnpj" },
  { name: "ie", label: "Inscrição Estadual" },
  {
    name: "ccm",
    label: "CCM",
    hint: "Inscrição municipal (Cadastro de Contribuinte Mobiliário): fica no topo de qualquer NFS-e da Prefeitura ou no portal da NFS-e da cidade. Obrigatória para emitir pela Prefeitura de São Paulo.",
  },
  { name: "email", label: "Email", type: "email" },
  { name: "phone", label: "Telefone", type: "phone" },
  { name: "whatsapp", label: "WhatsApp", type: "phone" },
  {
    name: "pixKey",
    label: "Chave Pix",
    placeholder: "CNPJ, e-mail, +55 telefone ou chave aleatória",
    hint: "Usada no Pix copia e cola das cobranças. O pagamento é conferido pela loja, no comprovante.",
  },
  { name: "instagram", label: "Instagram", placeholder: "@sualoja" },
  { name: "website", label: "Site" },
  { name: "addressStreet", label: "Logradouro" },
  { name: "addressNumber", label: "Número" },
  { name: "addressComplement", label: "Complemento" },
  { name: "addressNeighborhood", label: "Bairro" },
  { name: "addressCity", label: "Cidade" },
  { name: "addressState", label: "UF" },
  { name: "addressZipCode", label: "CEP", placeholder: "00000-000" },
  {
    name: "taxRegime",
    label: "Regime Tributário",
    type: "select",
    options: [option("simples", "Simples Nacional"), option("presumido", "Lucro Presumido"), option("real", "Lucro Real")],
  },
  { name: "ncmDefault", label: "NCM Padrão" },
  { name: "cfopDefault", label: "CFOP Padrão" },
  {
    name: "crt",
    label: "CRT (Código de Regime Tributário)",
    type: "select",
    options: [
      option("1", "1 Simples Nacional"),
      option("2", "2 Simples Nacional, excesso de sublimite"),
      option("3", "3 Regime normal"),
      option("4", "4 Simples Nacional, MEI"),
    ],
  },
  { name: "ibgeCityCode", label: "Código IBGE do município", placeholder: "3550308", hint: "São Paulo = 3550308" },
  { name: "nfceSeries", label: "Série da NFC-e", type: "number" },
  {
    name: "nfceEnvironment",
    label: "Ambiente da NFC-e",
    type: "select",
    options: [option("homologacao", "Homologação (sem valor fiscal)"), option("producao", "Produção")],
  },
  {
    name: "nfseEnvironment",
    label: "Ambiente da NFS-e",
    type: "select",
    options: [option("homologacao", "Produção restrita (sem valor fiscal)"), option("producao", "Produção")],
    hint: "A Prefeitura de SP não tem ambiente de teste: lá, só emite em Produção (teste pelo botão Validar na Prefeitura, na venda)",
  },
  {
    name: "nfseSeries",
    label: "Série da NFS-e",
    placeholder: "1",
    hint: "Ao trocar de emissor, use uma série nova: a numeração recomeça e não colide com as notas antigas",
  },
  {
    name: "opSimpNac",
    label: "Situação no Simples Nacional",
    type: "select",
    options: [option("1", "1 Não optante"), option("2", "2 MEI"), option("3", "3 ME/EPP")],
  },
  {
    name: "regApTribSN",
    label: "Regime de apuração no Simples",
    type: "select",
    options: [
      option("", "Não se aplica"),
      option("1", "1 Regime de apuração dos tributos federais e municipal pelo SN"),
      option("2", "2 Federais pelo SN, ISSQN por fora"),
      option("3", "3 Federais e ISSQN por fora do SN"),
    ],
    hint: "Só para ME/EPP optante",
  },
  {
    name: "taxRate",
    label: "Alíquota efetiva do Simples (%)",
    placeholder: "6,00",
    hint: "A do extrato do DAS, informada pelo contador. Obrigatória na NFS-e de ME/EPP",
  },
  {
    name: "nfseDefaultServiceCode",
    label: "Código de tributação nacional padrão",
    placeholder: "140101",
    hint: "Usado quando o serviço não tem o próprio código (6 dígitos)",
  },
  {
    name: "nfseProvider",
    label: "Emissor da NFS-e",
    type: "select",
    options: [option("nacional", "Emissor Nacional"), option("sao_paulo", "Prefeitura de São Paulo")],
    hint: "Em São Paulo, só o Simples emite pelo Emissor Nacional (Res. CGSN 189/2026); Lucro Presumido e Real emitem pela Prefeitura. Confirme o regime com o contador",
  },
  {
    name: "nfseMunicipalServiceCode",
    label: "Código de serviço da Prefeitura de SP",
    placeholder: "02935",
    hint: "Só Prefeitura de SP. 5 dígitos, o mesmo das notas já emitidas no portal (campo Código do Serviço) ou da IN SF/SUREM 08/2011, Anexo 1",
  },
  {
    name: "nfseCIndOp",
    label: "IBS/CBS: indicador da operação (cIndOp)",
    placeholder: "100301",
    hint: "Só Prefeitura de SP. Anexo VII da NFS-e nacional (tabela cIndOp). Vazio usa 100301, serviço comum; confirme com o contador",
  },
  {
    name: "nfseCClassTrib",
    label: "IBS/CBS: classificação tributária (cClassTrib)",
    placeholder: "000001",
    hint: "Só Prefeitura de SP. Anexo VIII da NFS-e nacional, pelo subitem e NBS do serviço. Vazio usa 000001, tributação integral; confirme com o contador",
  },
];

const NFCE_FORM_FIELDS = ["ncmDefault", "cfopDefault", "crt", "nfceSeries", "nfceEnvironment"] as const;
const NFSE_FORM_FIELDS = [
  "nfseEnvironment",
  "nfseSeries",
  "opSimpNac",
  "regApTribSN",
  "taxRate",
  "nfseDefaultServiceCode",
  "nfseProvider",
  "nfseMunicipalServiceCode",
  "nfseCIndOp",
  "nfseCClassTrib",
] as const;
const FISCAL_FORM_FIELDS = ["ibgeCityCode"] as const;

export interface NotesOn {
  nfce: boolean;
  nfse: boolean;
}

export function companyFieldShown(name: string, notes: NotesOn): boolean {
  if ((NFCE_FORM_FIELDS as readonly string[]).includes(name)) return notes.nfce;
  if ((NFSE_FORM_FIELDS as readonly string[]).includes(name)) return notes.nfse;
  if ((FISCAL_FORM_FIELDS as readonly string[]).includes(name)) return notes.nfce || notes.nfse;
  return true;
}

const emptyOr = (pattern: RegExp, message: string) => z.string().regex(pattern, message);
const anyText = z.string();
const companyName = (label: string) =>
  z.string().min(1, "Obrigatório").superRefine(nameIssue(label, COMPANY_NAME_MAX));

// The series as typed, read by the one reader of typed numbers: "1.000" is a thousand (refused),
// never the 1 a browser's number rule makes of it, and "1e3" or "1,5" are no whole series.
const nfceSeries = z.string().transform(wholeNumberTransform({ min: 1, max: 999 }, { notWhole: "Série inteira", belowMin: "Mínimo 1", aboveMax: "Máximo 999" }));

const FIELD_RULES = {
  name: companyName("Razão social"),
  tradeName: companyName("Nome fantasia"),
  shortName: z.string().superRefine(nameIssue("Nome curto", 40)),
  cnpj: z.string().min(14, "CNPJ incompleto"),
  ie: anyText,
  ccm: anyText,
  email: z.string().refine((value) => value === "" || z.email().safeParse(value).success, "Email inválido"),
  phone: anyText,
  whatsapp: anyText,
  pixKey: z.string().superRefine((value, context) => {
    const error = value.trim() === "" ? null : pixKeyError(value);
    if (error) context.addIssue({ code: "custom", message: error });
  }),
  instagram: anyText,
  website: anyText,
  addressStreet: anyText,
  addressNumber: anyText,
  addressComplement: anyText,
  addressNeighborhood: anyText,
  addressCity: anyText,
  addressState: anyText,
  addressZipCode: anyText,
  taxRegime: z.string().min(1),
  ncmDefault: anyText,
  cfopDefault: anyText,
  crt: z.enum(["1", "2", "3", "4"]),
  ibgeCityCode: emptyOr(/^(\d{7})?$/, "Código IBGE tem 7 dígitos"),
  nfceSeries,
  nfceEnvironment: z.enum(["homologacao", "producao"]),
  nfseEnvironment: z.enum(["homologacao", "producao"]),
  nfseSeries: z.string().regex(/^\d{1,5}$/, "Série de 1 a 5 dígitos"),
  opSimpNac: z.enum(["1", "2", "3"]),
  regApTribSN: z.enum(["", "1", "2", "3"]),
  taxRate: emptyOr(/^(\d{1,2}([.,]\d{1,2})?)?$/, "Percentual de 0 a 99,99"),
  nfseDefaultServiceCode: emptyOr(/^(\d{6})?$/, "Código de tributação tem 6 dígitos"),
  nfseProvider: z.enum(["nacional", "sao_paulo"]),
  nfseMunicipalServiceCode: emptyOr(/^(\d{5})?$/, "Código da Prefeitura tem 5 dígitos"),
  nfseCIndOp: emptyOr(/^(\d{6})?$/, "6 dígitos"),
  nfseCClassTrib: emptyOr(/^(\d{6})?$/, "6 dígitos"),
};

type FieldName = keyof typeof FIELD_RULES;
export type CompanyFormValues = { [K in FieldName]: string };
export type CompanyFormOutput = { [K in FieldName]?: z.output<(typeof FIELD_RULES)[K]> };

// A hidden field keeps the value it was loaded with, but a stored value that breaks its rule
// becomes "not sent" instead of an error: its message would sit under a field nobody can see and
// the save would fail without a word.
export function companyFormSchema(notes: NotesOn) {
  const shape = Object.fromEntries(
    Object.entries(FIELD_RULES).map(([name, rule]) => [name, companyFieldShown(name, notes) ? rule : (rule as z.ZodType).optional().catch(undefined)]),
  );
  return z.object(shape) as unknown as z.ZodType<CompanyFormOutput, CompanyFormValues>;
}

export function companyFormDefaults(settings: CompanySettings): CompanyFormValues {
  const text = (value: string | null | undefined) => value ?? "";
  const address = settings.address ?? {};
  return {
    name: text(settings.name),
    tradeName: text(settings.tradeName),
    shortName: text(settings.shortName),
    cnpj: settings.cnpj ? formatCnpj(settings.cnpj) : "",
    ie: text(settings.ie),
    ccm: text(settings.ccm),
    email: text(settings.email),
    phone: settings.phone ? formatPhone(settings.phone) : "",
    whatsapp: settings.whatsapp ? formatPhone(settings.whatsapp) : "",
    pixKey: text(settings.pixKey),
    instagram: text(settings.instagram),
    website: text(settings.website),
    addressStreet: text(address.street),
    addressNumber: text(address.number),
    addressComplement: text(address.complement),
    addressNeighborhood: text(address.neighborhood),
    addressCity: text(address.city),
    addressState: text(address.state),
    addressZipCode: formatCep(address.zipCode),
    taxRegime: text(settings.taxRegime),
    ncmDefault: text(settings.ncmDefault),
    cfopDefault: text(settings.cfopDefault),
    crt: String(settings.crt ?? 1),
    ibgeCityCode: text(settings.ibgeCityCode),
    nfceSeries: String(settings.nfceSeries ?? 1),
    nfceEnvironment: settings.nfceEnvironment ?? "homologacao",
    nfseEnvironment: settings.nfseEnvironment ?? "homologacao",
    nfseSeries: settings.nfseSeries ?? "1",
    opSimpNac: String(settings.opSimpNac ?? 1),
    regApTribSN: settings.regApTribSN === null || settings.regApTribSN === undefined ? "" : String(settings.regApTribSN),
    taxRate: settings.taxRate === null || settings.taxRate === undefined ? "" : String(settings.taxRate).replace(".", ","),
    nfseDefaultServiceCode: text(settings.nfseDefaultServiceCode),
    nfseProvider: settings.nfseProvider ?? "nacional",
    nfseMunicipalServiceCode: text(settings.nfseMunicipalServiceCode),
    nfseCIndOp: text(settings.nfseCIndOp),
    nfseCClassTrib: text(settings.nfseCClassTrib),
  };
}

const digitsOf = (value: string) => value.replace(/\D/g, "");
const trimmedOrNull = (value: string) => (value.trim() === "" ? null : value.trim());
const emptyAsNull = (value: string) => (value === "" ? null : value);

const CONVERSIONS: Partial<Record<FieldName, (value: string) => unknown>> = {
  crt: Number,
  opSimpNac: Number,
  regApTribSN: (value) => (value === "" ? null : Number(value)),
  taxRate: (value) => (value === "" ? null : Number(value.replace(",", "."))),
  ibgeCityCode: emptyAsNull,
  nfseDefaultServiceCode: emptyAsNull,
  nfseMunicipalServiceCode: emptyAsNull,
  nfseCIndOp: emptyAsNull,
  nfseCClassTrib: emptyAsNull,
  cnpj: cnpjCharacters,
  phone: digitsOf,
  whatsapp: digitsOf,
  shortName: trimmedOrNull,
  pixKey: trimmedOrNull,
};

const ADDRESS_PARTS = {
  addressStreet: "street",
  addressNumber: "number",
  addressComplement: "complement",
  addressNeighborhood: "neighborhood",
  addressCity: "city",
  addressState: "state",
  addressZipCode: "zipCode",
} as const;

// The one change the form sends; a field the schema left out (a hidden one whose stored value
// breaks its rule) is not sent, so the saved value stays as it was.
export function companyPayload(values: CompanyFormOutput): Partial<CompanySettings> {
  const payload: Record<string, unknown> = {};
  const address: Record<string, string> = {};
  for (const [name, value] of Object.entries(values)) {
    if (value === undefined) continue;
    if (name in ADDRESS_PARTS) {
      // The CEP is kept in its mask, as it is printed; any other address part as typed.
      address[ADDRESS_PARTS[name as keyof typeof ADDRESS_PARTS]] = name === "addressZipCode" ? formatCep(String(value)) : String(value);
      continue;
    }
    const convert = CONVERSIONS[name as FieldName];
    payload[name] = convert && typeof value === "string" ? convert(value) : value;
  }
  payload.address = address;
  return payload as Partial<CompanySettings>;
}
