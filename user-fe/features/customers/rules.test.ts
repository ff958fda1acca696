import { describe, expect, it } from "vitest";
import { ApiError, NetworkError } from "@/shared/api";
import { quoteDate } from "./detail-rules";
import { customerChips, customerListQuery } from "./list-rules";
import { assetLabel, customerFormSchema, customerSaveError, editedCustomerBody, NEW_CUSTOMER_DEFAULTS, newCustomerBody, type CustomerFormValues } from "./rules";
import { describeCustomerReferences } from "./rules";

const noReferences = { sales: 0, quotes: 0, serviceOrders: 0, serviceInvoices: 0, financialTitles: 0, recurrences: 0, subscriptions: 0, complementaryCharges: 0 };

describe("describeCustomerReferences", () => {
  it.each<[string, Partial<typeof noReferences>, string]>([
    ["plural first, singular next, zero left out", { sales: 3, quotes: 1, recurrences: 0 }, "3 vendas, 1 orçamento"],
    ["NFS-e for both numbers", { serviceInvoices: 2 }, "2 NFS-e"],
    ["one NFS-e", { serviceInvoices: 1 }, "1 NFS-e"],
    ["in the order of the record, whatever the keys' order", { complementaryCharges: 2, serviceOrders: 1, subscriptions: 1 }, "1 ordem de serviço, 1 cobrança mensal, 2 cobranças complementares"],
    ["every plural", { financialTitles: 4, recurrences: 2, subscriptions: 2, serviceOrders: 5 }, "5 ordens de serviço, 4 lançamentos, 2 recorrências, 2 cobranças mensais"],
    ["nothing", {}, ""],
  ])("%s", (_name, counts, text) => expect(describeCustomerReferences({ ...noReferences, ...counts })).toBe(text));
});

describe("customerSaveError", () => {
  it.each<[string, unknown, "PF" | "PJ", string]>([
    ["409 of a PF", new ApiError(409, "duplicado"), "PF", "Já existe um cliente cadastrado com este CPF."],
    ["409 while the form is PJ", new ApiError(409, "duplicado"), "PJ", "Já existe um cliente cadastrado com este CNPJ."],
    ["another status", new ApiError(400, "Nome obrigatório"), "PF", "Não foi possível salvar o cliente. Tente novamente."],
    ["no connection", new NetworkError(new TypeError("fetch failed")), "PJ", "Não foi possível salvar o cliente. Tente novamente."],
  ])("%s", (_name, error, type, text) => expect(customerSaveError(error, type)).toBe(text));
});

const form = (over: Partial<CustomerFormValues>): CustomerFormValues => ({ ...NEW_CUSTOMER_DEFAULTS, name: "Ana", ...over });
const documentIssue = (values: CustomerFormValues) => {
  const result = customerFormSchema.safeParse(values);
  return result.success ? null : (result.error.issues.find((issue) => issue.path[0] === "document")?.message ?? null);
};

describe("customer form rules", () => {
  it.each<[string, Partial<CustomerFormValues>, string | null, string | null]>([
    ["PF with 10 digits is refused", { document: "123.456.789-0" }, "CPF deve ter 11 dígitos", null],
    ["PF with 11 digits", { document: "529.982.247-25" }, null, "52998224725"],
    ["empty document is sent as null", { document: "" }, null, null],
    ["PJ with 14 digits", { type: "PJ", document: "11.222.333/0001-81" }, null, "11222333000181"],
    ["PJ with a CPF's 11 digits is refused", { type: "PJ", document: "529.982.247-25" }, "CNPJ deve ter 14 dígitos", null],
    ["PJ with letters in its first twelve positions", { type: "PJ", document: "12.ABC.345/01DE-35" }, null, "12ABC34501DE35"],
    ["PJ typed in lower case is sent upper-cased", { type: "PJ", document: "12.abc.345/01de-35" }, null, "12ABC34501DE35"],
    ["PJ with letters but too short is refused", { type: "PJ", document: "12.ABC.345/01DE-3" }, "CNPJ deve ter 14 dígitos", null],
    ["PF keeps digits only", { document: "529.982.247-25x" }, null, "52998224725"],
  ])("%s", (_name, over, issue, sent) => {
    expect(documentIssue(form(over))).toBe(issue);
    if (issue === null) expect(newCustomerBody(form(over)).document).toBe(sent);
  });

  it.each<[string, Partial<CustomerFormValues>, string]>([
    ["a blank name", { name: "  " }, "Nome obrigatório"],
    ["a broken e-mail", { email: "ana@" }, "Email inválido"],
    ["a name of 121 characters", { name: "A".repeat(121) }, "Nome: no máximo 120 caracteres."],
    ["a name with a NUL", { name: "Ana\u0000" }, "Nome: não use quebras de linha nem caracteres de controle."],
    ["a name of one line separator", { name: "\u2028" }, "Nome obrigatório"],
    ["a name of one zero-width space", { name: "\u200b" }, "Nome: não use quebras de linha nem caracteres de controle."],
    ["an e-mail with a zero-width space", { email: "ana\u200b@loja.test" }, "Email inválido"],
  ])("%s is refused", (_name, over, message) => {
    const result = customerFormSchema.safeParse(form(over));
    expect(result.success ? [] : result.error.issues.map((issue) => issue.message)).toContain(message);
  });

  it("takes a name of 120 characters, blanks around it not counted", () => {
    expect(customerFormSchema.safeParse(form({ name: "  " + "A".repeat(120) + " " })).success).toBe(true);
  });

  it("new customers send the zip code as typed, edits send its digits; a blank address is null", () => {
    const address = { ...NEW_CUSTOMER_DEFAULTS.address, zipCode: "01310-100", city: "São Paulo" };
    const values = form({ phone: "(11) 98765-4321", email: " ", address });
    expect(newCustomerBody(values)).toEqual({
      type: "PF",
      name: "Ana",
      document: null,
      email: null,
      phone: "11987654321",
      active: true,
      address,
    });
    expect(editedCustomerBody({ ...values, active: false })).toMatchObject({ active: false, address: { zipCode: "01310100", city: "São Paulo" } });
    expect(editedCustomerBody(form({ address: { ...address, zipCode: "", city: "Santos" } })).address).not.toHaveProperty("zipCode");
    expect(newCustomerBody(form({ address: { ...address, zipCode: " ", city: "" } })).address).toBeNull();
  });
});

describe("customer list and page helpers", () => {
  it.each<[string, string, boolean, object]>([
    ["a manager's archived chip", "Arquivados", true, { archived: true, search: undefined, type: undefined }],
    ["a cashier with the archived chip in the address gets the normal list", "Arquivados", false, { archived: undefined, search: undefined, type: undefined }],
    ["the PJ chip", "Pessoa Jurídica", false, { archived: undefined, search: undefined, type: "PJ" }],
  ])("%s", (_name, chip, manager, query) => expect(customerListQuery("", chip, manager)).toEqual(query));

  it("only administrators and managers get the archived chip", () => {
    expect(customerChips(false)).not.toContain("Arquivados");
    expect(customerChips(true)).toContain("Arquivados");
  });

  it.each([
    [{ identifier: "ABC1D23", description: "Fiorino" }, "ABC1D23 · Fiorino"],
    [{ identifier: null, description: "Geladeira" }, "Geladeira"],
  ])("assetLabel %#", (asset, label) => expect(assetLabel(asset)).toBe(label));

  it.each([
    ["a quote made at 22:00 in Brazil shows that day", "2025-06-11T01:00:00.000Z", "10/06/2025"],
    ["a quote of the afternoon", "2025-06-10T18:00:00.000Z", "10/06/2025"],
  ])("%s", (_name, createdAt, text) => expect(quoteDate(createdAt)).toBe(text));
});
