import { describe, expect, it } from "vitest";
import type { MarginReport, MarginRow } from "./api";
import { marginCsv, sortMarginRows } from "./margin-rules";

const row = (key: string, margin: number, marginPercent: number | null, revenue: number): MarginRow => ({
  key,
  label: key,
  quantity: 1,
  revenue,
  cost: 0,
  margin,
  marginPercent,
  cardFee: 0,
  marginAfterFee: margin,
  marginAfterFeePercent: marginPercent,
});

describe("margin sorts", () => {
  const rows = [row("a", 10, 20, 50), row("b", 30, null, 40), row("c", 5, 50, 10), row("d", 20, null, 90)];
  it.each([
    ["marginDesc", ["b", "d", "a", "c"]],
    ["percentDesc", ["c", "a", "b", "d"]],
    ["percentAsc", ["b", "d", "a", "c"]],
    ["revenueDesc", ["d", "a", "b", "c"]],
  ] as const)("%s orders %j", (sort, keys) => {
    expect(sortMarginRows(rows, sort).map((r) => r.key)).toEqual(keys);
  });
});

const measures = { cost: 0.1, margin: 0.2, marginPercent: 66.666666, cardFee: 0, marginAfterFee: 0.2, marginAfterFeePercent: null };

function report(groupBy: MarginReport["groupBy"], financeEnabled: boolean): MarginReport {
  return {
    groupBy,
    rows: [
      { key: "p1", label: 'Café "Extra" 500 g', quantity: 0.1 + 0.2, revenue: 1.005, ...measures },
      { key: "p2", label: "=SOMA(A1:A9)", quantity: 2, revenue: 1234.5, cost: 1000, margin: 234.5, marginPercent: null, cardFee: 12.34, marginAfterFee: 222.16, marginAfterFeePercent: -0.04 },
    ],
    totals: { revenue: 1235.505, cost: 1000.1, margin: 234.7, marginPercent: 19, cardFee: 12.34, marginAfterFee: 222.36, marginAfterFeePercent: 18 },
    withoutCost: { revenue: 7.5, rows: [{ key: "p3", label: "+55 Chip", quantity: 1.5, revenue: 7.5 }] },
    revenue: 1243.005,
    financeEnabled,
    feeSource: "none",
  };
}

describe("margin CSV", () => {
  it("writes the golden bytes: quoted, guarded labels, amounts through centavos, the block without cost", () => {
    const r = report("product", true);
    expect(marginCsv(r, r.rows)).toBe(
      "\ufeff" +
        "Produto;Quantidade;Receita líquida;Custo;Margem;Margem %;Taxa de cartão;Margem após taxa;Margem após taxa %\r\n" +
        '"Café ""Extra"" 500 g";0,3;1,01;0,10;0,20;66,67;0,00;0,20;\r\n' +
        "\"'=SOMA(A1:A9)\";2;1234,50;1000,00;234,50;;12,34;222,16;-0,04\r\n" +
        '"Total com custo";;1235,51;1000,10;234,70;19,00;12,34;222,36;18,00\r\n' +
        "\r\n" +
        '"Sem custo cadastrado (fora da margem)"\r\n' +
        "Produto;Quantidade;Receita líquida\r\n" +
        "\"'+55 Chip\";1,5;7,50\r\n",
    );
  });

  it("keeps all nine columns with finance off, and labels days as dd/mm/aaaa", () => {
    const r = report("day", false);
    r.rows = [{ ...r.rows[0]!, key: "2026-12-16" }];
    r.withoutCost = { revenue: 0, rows: [] };
    expect(marginCsv(r, r.rows).split("\r\n")).toEqual([
      "\ufeffDia;Quantidade;Receita líquida;Custo;Margem;Margem %;Taxa de cartão;Margem após taxa;Margem após taxa %",
      '"16/12/2026";0,3;1,01;0,10;0,20;66,67;0,00;0,20;',
      '"Total com custo";;1235,51;1000,10;234,70;19,00;12,34;222,36;18,00',
      "",
    ]);
  });
});
