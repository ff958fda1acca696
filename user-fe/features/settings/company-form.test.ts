import { describe, expect, it } from "vitest";
import type { CompanySettings } from "@/shared/records";
import { companyFormDefaults, companyFormSchema, companyPayload, type CompanyFormValues, type NotesOn } from "./company-form";

const SETTINGS = {
  name: "Loja Demo Comércio Ltda",
  tradeName: "Loja Demo Utilidades",
  shortName: null,
  cnpj: "11222333000181",
  ie: "123",
  email: "contato@loja.test",
  phone: "1133334444",
  whatsapp: "",
  pixKey: null,
  instagram: "",
  website: "",
  ccm: "",
  taxRegime: "simples",
  ncmDefault: "",
  cfopDefault: "5102",
  ibgeCityCode: null,
  nfceNumber: 1,
  nfseEnvironment: "homologacao",
  nfseNextNumber: null,
  opSimpNac: 3,
  regApTribSN: null,
  taxRate: 6.5,
  nfseDefaultServiceCode: null,
  nfseMunicipalServiceCode: null,
  nfseCIndOp: null,
  nfseCClassTrib: null,
  address: { street: "Rua das Flores", number: "100", complement: "", neighborhood: "Centro", city: "São Paulo", state: "SP", zipCode: "01001-000" },
} as unknown as CompanySettings;

const ALL_ON: NotesOn = { nfce: true, nfse: true };
const ALL_OFF: NotesOn = { nfce: false, nfse: false };

function submit(notes: NotesOn, changes: Partial<CompanyFormValues> = {}, settings: CompanySettings = SETTINGS) {
  const parsed = companyFormSchema(notes).safeParse({ ...companyFormDefaults(settings), ...changes });
  if (!parsed.success) return { errors: Object.fromEntries(parsed.error.issues.map((issue) => [String(issue.path[0]), issue.message])) };
  return { payload: companyPayload(parsed.data) };
}

describe("the company form's submission", () => {
  it.each([
    ["kept as bare digits, shown and saved in its mask", "01001000", undefined, "01001-000", "01001-000"],
    ["typed as bare digits", "01001-000", "13010000", "01001-000", "13010-000"],
    ["typed in another form, saved as typed", "01001-000", "1301-000", "01001-000", "1301-000"],
  ])("the CEP %s", (_case, stored, typed, shownOnLoad, saved) => {
    const settings = { ...SETTINGS, address: { ...SETTINGS.address, zipCode: stored } } as CompanySettings;
    expect(companyFormDefaults(settings).addressZipCode).toBe(shownOnLoad);
    const { payload } = submit(ALL_OFF, typed === undefined ? {} : { addressZipCode: typed }, settings);
    expect((payload?.address as { zipCode?: string } | undefined)?.zipCode).toBe(saved);
  });

  it("sends digits, numbers, nulls for blanks and the address apart, with the defaults of absent fields", () => {
    const { payload } = submit(ALL_OFF, { phone: "(11) 98765-4321", shortName: "  Demo  ", pixKey: " contato@loja.test " });
    expect(payload).toEqual({
      name: "Loja Demo Comércio Ltda",
      tradeName: "Loja Demo Utilidades",
      shortName: "Demo",
      cnpj: "11222333000181",
      ie: "123",
      ccm: "",
      email: "contato@loja.test",
      phone: "11987654321",
      whatsapp: "",
      pixKey: "contato@loja.test",
      instagram: "",
      website: "",
      taxRegime: "simples",
      ncmDefault: "",
      cfopDefault: "5102",
      crt: 1,
      ibgeCityCode: null,
      nfceSeries: 1,
      nfceEnvironment: "homologacao",
      nfseEnvironment: "homologacao",
      nfseSeries: "1",
      opSimpNac: 3,
      regApTribSN: null,
      taxRate: 6.5,
      nfseDefaultServiceCode: null,
      nfseProvider: "nacional",
      nfseMunicipalServiceCode: null,
      nfseCIndOp: null,
      nfseCClassTrib: null,
      address: { street: "Rua das Flores", number: "100", complement: "", neighborhood: "Centro", city: "São Paulo", state: "SP", zipCode: "01001-000" },
    });
  });

  const conversions: [string, Partial<CompanyFormValues>, Record<string, unknown>][] = [
    ["a blank short name is null", { shortName: "   " }, { shortName: null }],
    ["a tax rate with a comma", { taxRate: "6,5" }, { taxRate: 6.5 }],
    ["a blank tax rate", { taxRate: "" }, { taxRate: null }],
    ["a Simples regime", { regApTribSN: "2" }, { regApTribSN: 2 }],
    ["codes as typed", { ibgeCityCode: "3550308", nfseCIndOp: "100301" }, { ibgeCityCode: "3550308", nfseCIndOp: "100301" }],
    ["series", { nfceSeries: "12", nfseSeries: "007" }, { nfceSeries: 12, nfseSeries: "007" }],
  ];
  it.each(conversions)("%s", (_name, changes, expected) => {
    expect(submit(ALL_ON, changes).payload).toMatchObject(expected);
  });

  const refusals: [string, Partial<CompanyFormValues>, string, string][] = [
    ["a short name of 41 characters", { shortName: "x".repeat(41) }, "shortName", "Nome curto: no máximo 40 caracteres."],
    ["a short name with an ESC", { shortName: "Loja\u001bDemo" }, "shortName", "Nome curto: não use quebras de linha nem caracteres de controle."],
    ["a tax rate of 100", { taxRate: "100" }, "taxRate", "Percentual de 0 a 99,99"],
    ["an incomplete CNPJ", { cnpj: "11.222.333/00" }, "cnpj", "CNPJ incompleto"],
    ["a bad e-mail", { email: "loja@" }, "email", "Email inválido"],
    ["a bad Pix key", { pixKey: "+1 555 0100" }, "pixKey", "Use CPF, CNPJ, e-mail, telefone com +55 ou a chave aleatória"],
    ["an IBGE code of six digits", { ibgeCityCode: "355030" }, "ibgeCityCode", "Código IBGE tem 7 dígitos"],
    ["series zero", { nfceSeries: "0" }, "nfceSeries", "Mínimo 1"],
    ["a fractional series", { nfceSeries: "1.5" }, "nfceSeries", "Série inteira"],
    ["a series below 1", { nfceSeries: "-1" }, "nfceSeries", "Mínimo 1"],
    ["a blank series", { nfceSeries: " " }, "nfceSeries", "Mínimo 1"],
    ["a series written with an exponent", { nfceSeries: "1e3" }, "nfceSeries", "Série inteira"],
    ["a series of a thousand, grouped", { nfceSeries: "1.000" }, "nfceSeries", "Máximo 999"],
    ["a series past every whole bound", { nfceSeries: "99999999" }, "nfceSeries", "Máximo 999"],
    ["a city service code of four digits", { nfseMunicipalServiceCode: "0293" }, "nfseMunicipalServiceCode", "Código da Prefeitura tem 5 dígitos"],
    ["an empty legal name", { name: "" }, "name", "Obrigatório"],
    ["a trade name of 121 characters", { tradeName: "ç".repeat(121) }, "tradeName", "Nome fantasia: no máximo 120 caracteres."],
    ["a trade name with a line break", { tradeName: "Casa\nAurora" }, "tradeName", "Nome fantasia: não use quebras de linha nem caracteres de controle."],
    ["a legal name with a tab", { name: "Casa\tAurora Ltda" }, "name", "Razão social: não use quebras de linha nem caracteres de controle."],
  ];
  it.each(refusals)("refuses %s with its message", (_name, changes, field, message) => {
    expect(submit(ALL_ON, changes).errors?.[field]).toBe(message);
  });

  it("sends a CNPJ with letters whole, upper-cased and without its mask", () => {
    expect(submit(ALL_OFF, { cnpj: "12.abc.345/01de-35" }).payload).toMatchObject({ cnpj: "12ABC34501DE35" });
  });

  it("a hidden field's broken stored value does not block the save and is not sent; a visible one does block", () => {
    const broken = { ...SETTINGS, nfceSeries: 0, nfseDefaultServiceCode: "12" } as unknown as CompanySettings;
    const { payload } = submit(ALL_OFF, {}, broken);
    expect(payload).toBeDefined();
    expect(payload).not.toHaveProperty("nfceSeries");
    expect(payload).not.toHaveProperty("nfseDefaultServiceCode");
    expect(payload).toMatchObject({ crt: 1, nfseSeries: "1" });
    expect(submit(ALL_ON, {}, broken).errors).toEqual({ nfceSeries: "Mínimo 1", nfseDefaultServiceCode: "Código de tributação tem 6 dígitos" });
  });
});
