import { describe, expect, it } from "vitest";
import { boletosPdfName, byTitle, issuedSlips, registeredRows, sendTogetherProblem } from "./batch-rules";
import { row, slip } from "./fixtures.testing";

describe("boletos of the selected rows", () => {
  it.each([
    ["rows of one title and one party", [row({ description: "NF 000123 - parcela 2", partyName: "Oficina Sul/Norte" }), row({ id: "i2", description: "NF 000123 - parcela 3", partyName: "Oficina Sul/Norte" })], "BOLETOS NF123 - Oficina Sul Norte.pdf"],
    ["an order's number", [row({ description: "Venda do pedido 0042" })], "BOLETOS P42 - João da Silva.pdf"],
    ["a proposal's number", [row({ description: "PROPOSTA 7", partyName: null })], "BOLETOS PR7.pdf"],
    ["titles and parties that differ", [row(), row({ id: "i2", titleId: "t2", partyName: "Ana" })], "BOLETOS.pdf"],
    ["unsafe characters and long names", [row({ description: "x", partyName: 'A:*?"<>|\u0001  B'.padEnd(120, "c") })], "BOLETOS - A B" + "c".repeat(77) + ".pdf"],
  ])("the PDF's name for %s", (_name, rows, name) => {
    expect(boletosPdfName(rows)).toBe(name);
  });

  it("counts issued and open slips and refuses sending together to different customers", () => {
    const rows = [row({ id: "a" }), row({ id: "b", partyId: "c2", partyName: "Ana" }), row({ id: "c" }), row({ id: "d" })];
    const slips = new Map([
      ["a", slip({ id: "sa", installmentId: "a" })],
      ["b", slip({ id: "sb", installmentId: "b" })],
      ["c", slip({ id: "sc", installmentId: "c", status: "baixado" })],
      ["d", slip({ id: "sd", installmentId: "d", status: "liquidado" })],
    ]);
    expect(issuedSlips(rows, slips).map((one) => one.id)).toEqual(["sa", "sb", "sd"]);
    expect(sendTogetherProblem(registeredRows(rows, slips))).toBe("Para mandar juntos, selecione boletos de um mesmo cliente.");
    expect(sendTogetherProblem(registeredRows([rows[0]!, rows[2]!], slips))).toBeNull();
    expect(sendTogetherProblem(registeredRows([rows[2]!, rows[3]!], slips))).toBe("Nenhuma das selecionadas tem boleto em aberto.");
    expect(sendTogetherProblem(registeredRows([row({ id: "a", partyType: "supplier" })], slips))).toBe("Para mandar juntos, selecione boletos de um mesmo cliente.");
    expect(byTitle([{ row: row({ id: "1", titleId: "x" }) }, { row: row({ id: "2", titleId: "y" }) }, { row: row({ id: "3", titleId: "x" }) }]).map((group) => group.map(({ row: one }) => one.id))).toEqual([["1", "3"], ["2"]]);
  });
});
