import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { MANAGER, useStub } from "./support.js";

const unit = (fields: Record<string, unknown> = {}) => ({ unitId: 10, name: "Matriz", cnpj: "11222333000181", uf: "SP", customerUfs: ["RJ"], ...fields });

describe("Bling issuer units of the company settings", () => {
  const fx = useStub();

  it("refuses each fault with its message and keeps a valid list", async () => {
    const manager = await fx.signIn(MANAGER);
    const patch = (blingIssuerUnits: unknown) =>
      fx.callAs(manager, "/settings/company", { method: "PATCH", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ blingIssuerUnits }) }).then(async (res) => ({ status: res.status, body: (await res.json()) as { message?: string; blingIssuerUnits: Array<{ customerUfs: string[] }> } }));
    const cases: [unknown, string][] = [
      [[unit({ unitId: 0 })], "Informe o id da unidade de negócio do Bling."],
      [[unit({ name: " " })], "Dê um nome a cada unidade."],
      [[unit({ cnpj: "11.222.333/0001-81" })], "CNPJ inválido na unidade Matriz."],
      [[unit({ uf: "XX" })], "UF do emitente inválida na unidade Matriz."],
      [[unit({ customerUfs: ["rj"] })], "UF do cliente inválida na unidade Matriz."],
      [[unit(), unit({ name: "Filial", customerUfs: ["MG", "RJ"] })], "A UF RJ está em mais de uma unidade."],
      [[unit({ customerUfs: [] }), unit({ name: "Filial", customerUfs: [] })], "Só uma unidade pode valer para os demais estados."],
      [[unit({ extra: 1 })], "Unidades emissoras inválidas."],
    ];
    for (const [units, message] of cases) {
      const answer = await patch(units);
      assert.deepEqual([answer.status, answer.body.message], [422, message], JSON.stringify(units));
    }
    const saved = await patch([unit({ customerUfs: ["RJ", "MG"] }), unit({ unitId: 11, name: "Filial", customerUfs: [] })]);
    assert.equal(saved.status, 200);
    assert.deepEqual(saved.body.blingIssuerUnits.map((each: { customerUfs: string[] }) => each.customerUfs), [["RJ", "MG"], []]);
  });
});
