import { describe, expect, it } from "vitest";
import type { OperationNature } from "./api";
import { formatCfop, issuerBody, issuerFormSchema, issuerFormValues, natureFormSchema, natureFormValues, nfceNatureChoices } from "./rules";

const nature = (changes: Partial<OperationNature>): OperationNature => ({
  id: "n",
  description: "Venda",
  cfopInternal: "5102",
  cfopInterstate: "6102",
  csosn: "102",
  cst: null,
  purpose: "normal",
  useProductTax: true,
  usedByNfce: false,
  ...changes,
});

function firstError(result: { success: boolean; error?: { issues: { path: PropertyKey[]; message: string }[] } }) {
  return result.success ? null : [String(result.error!.issues[0]!.path[0]), result.error!.issues[0]!.message];
}

describe("formatCfop", () => {
  it.each([
    ["5102", "5.102"],
    ["6.102", "6.102"],
    ["510", "510"],
    ["51020", "51020"],
  ])("%s reads %s", (cfop, shown) => expect(formatCfop(cfop)).toBe(shown));
});

describe("the nature form", () => {
  it.each([
    [{ cfopInternal: "5.102", cfopInterstate: "6102" }, null],
    [{ cfopInternal: "1202", cfopInterstate: "2.202" }, null],
    [{ cfopInternal: "5102", cfopInterstate: "2102" }, ["cfopInterstate", "Os dois CFOP precisam ser da mesma direção: 5 com 6, ou 1 com 2"]],
    [{ cfopInternal: "6102", cfopInterstate: "6102" }, ["cfopInterstate", "CFOP dentro do estado começa com 5 (saída) ou 1 (entrada)"]],
    [{ cfopInternal: "5102", cfopInterstate: "5102" }, ["cfopInterstate", "CFOP fora do estado começa com 6 (saída) ou 2 (entrada)"]],
    [{ cfopInternal: "51.02" }, ["cfopInternal", "4 dígitos, como 5.102"]],
    [{ cst: "0" }, ["cst", "2 ou 3 dígitos"]],
    [{ description: "x".repeat(61) }, ["description", "No máximo 60 caracteres"]],
  ])("%o gives %o", (changes, expected) => {
    expect(firstError(natureFormSchema.safeParse({ ...natureFormValues(null), description: "Venda", ...changes }))).toEqual(expected);
  });
});

describe("the NFC-e nature choices", () => {
  it("offer the current one and every nature the NFC-e accepts, and nothing else", () => {
    const natures = [
      nature({ id: "current", purpose: "devolucao", usedByNfce: true }),
      nature({ id: "return", purpose: "devolucao" }),
      nature({ id: "entry", cfopInternal: "1.202", cfopInterstate: "2202" }),
      nature({ id: "own-101", csosn: "101", useProductTax: true }),
      nature({ id: "fixed-101", csosn: "101", useProductTax: false }),
      nature({ id: "fixed-500", csosn: "500", useProductTax: false }),
    ];
    expect(nfceNatureChoices(natures).map((n) => n.id)).toEqual(["current", "own-101", "fixed-500"]);
  });
});

describe("the issuer form", () => {
  const base = { ...issuerFormValues(null), cnpj: "11.222.333/0001-81", legalName: "Loja Ltda", uf: "SP", ibgeCityCode: "3550308" };
  it.each([
    [{}, null],
    [{ ibgeCityCode: "3304557" }, ["ibgeCityCode", "Código IBGE do município deve ter 7 dígitos e começar pelo código da UF."]],
    [{ uf: "RJ", ibgeCityCode: "3304557" }, null],
    [{ ibgeCityCode: "" }, null],
    [{ ibgeCityCode: "355030" }, ["ibgeCityCode", "7 dígitos"]],
    [{ cnpj: "11.222.333/0001-82" }, ["ibgeCityCode", "CNPJ inválido."]],
    [{ cnpj: "12.ABC.345/01DE-35" }, null],
    [{ cnpj: "12.ABC.345/01DE-36" }, ["ibgeCityCode", "CNPJ inválido."]],
    [{ cnpj: "11.222.333" }, ["cnpj", "CNPJ com 14 dígitos"]],
    [{ uf: "" }, ["uf", "Escolha a UF"]],
  ])("%o gives %o", (changes, expected) => {
    expect(firstError(issuerFormSchema(false).safeParse({ ...base, ...changes }))).toEqual(expected);
  });

  it("editing checks the state's code but not the CNPJ it never sends; the body leaves blanks as null", () => {
    expect(firstError(issuerFormSchema(true).safeParse({ ...base, cnpj: "11222333000182" }))).toBeNull();
    expect(firstError(issuerFormSchema(true).safeParse({ ...base, ibgeCityCode: "3304557" }))?.[1]).toBe("Código IBGE do município deve ter 7 dígitos e começar pelo código da UF.");
    expect(issuerBody({ ...base, ie: " ", tradeName: "" })).toEqual({ ie: null, crt: 3, legalName: "Loja Ltda", tradeName: null, uf: "SP", ibgeCityCode: "3550308" });
  });
});
