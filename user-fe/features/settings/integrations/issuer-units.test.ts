import { describe, expect, it } from "vitest";
import { NEW_ISSUER_UNIT, unitFromRow, validateIssuerUnits, type IssuerUnitRow } from "./issuer-units";

const row = (fields: Partial<IssuerUnitRow>): IssuerUnitRow => ({ ...NEW_ISSUER_UNIT, unitId: "10", name: "Matriz", cnpj: "11222333000181", ...fields });
const check = (...rows: IssuerUnitRow[]) => validateIssuerUnits(rows.map(unitFromRow));

describe("issuer units", () => {
  it("SP with customers RJ; mg and MG with none: RJ and MG saved, one unit for the other states", () => {
    const units = [row({ customerUfs: "RJ; mg, MG" }), row({ unitId: "11", name: "Filial" })].map(unitFromRow);
    expect(units.map((unit) => unit.customerUfs)).toEqual([["RJ", "MG", "MG"], []]);
    expect(check(row({ customerUfs: "RJ mg" }), row({ unitId: "11", name: "Filial" }))).toBeNull();
  });

  it.each<[string, IssuerUnitRow[], string | null]>([
    ["rj added to a second unit", [row({ customerUfs: "RJ" }), row({ unitId: "11", name: "Filial", customerUfs: "rj" })], "A UF RJ está em mais de uma unidade."],
    ["a state twice in one unit", [row({ customerUfs: "MG mg" })], "A UF MG está em mais de uma unidade."],
    ["two units for the other states", [row({}), row({ unitId: "11", name: "Filial" })], "Só uma unidade pode valer para os demais estados."],
    ["a CNPJ with its mask", [row({ cnpj: "11.222.333/0001-81" })], null],
    ["a CNPJ of 13 digits", [row({ cnpj: "1122233300018" })], "CNPJ inválido na unidade Matriz."],
    ["no unit id", [row({ unitId: "" })], "Informe o id da unidade de negócio do Bling."],
    ["a blank name", [row({ name: "  " })], "Dê um nome a cada unidade."],
    ["an unknown customer state", [row({ customerUfs: "XX" })], "UF do cliente inválida na unidade Matriz."],
  ])("%s", (_, rows, expected) => {
    expect(check(...rows)).toBe(expected);
  });
});
