import { describe, expect, test } from "vitest";
import { closingCsvRows, groupSums, monthBalance } from "./closing-rules";
import { financeCsvText } from "./csv";
import { dreCsvRows, formatDrePercent, isPresetActive, monthChoices, periodProblem, presetPeriod } from "./dre-rules";
import type { ClosingRow, DreReport } from "./records";

const row = (group: "in" | "out", categoryName: string, total: number, withInvoice: number, withoutInvoice: number): ClosingRow => ({
  group, categoryId: "c-" + categoryName, categoryName, total, withInvoice, withoutInvoice,
});

describe("closing CSV", () => {
  test("golden file: header unquoted, a quoted name, a negative amount, a formula-like name guarded", () => {
    const rows = [
      row("in", "Vendas", 1234.5, 1000, 234.5),
      row("in", 'Serviços; "extra"', 0.1, 0, 0.1),
      row("out", "=HYPERLINK(\"x\")", 80, 80, 0),
      row("out", "Ajuste", -12.5, 0, -12.5),
    ];
    expect(financeCsvText(closingCsvRows(rows))).toBe(
      "\uFEFFGrupo;Categoria;Total;Com nota fiscal;Sem nota fiscal\r\n" +
        "Entradas;Vendas;1234,50;1000,00;234,50\r\n" +
        'Entradas;"Serviços; ""extra""";0,10;0,00;0,10\r\n' +
        "Saídas;\"'=HYPERLINK(\"\"x\"\")\";80,00;80,00;0,00\r\n" +
        "Saídas;Ajuste;-12,50;0,00;-12,50",
    );
  });

  test("without rows the file is the header alone", () => {
    expect(financeCsvText(closingCsvRows([]))).toBe("\uFEFFGrupo;Categoria;Total;Com nota fiscal;Sem nota fiscal");
  });

  test("sums and the balance are taken in centavos", () => {
    const tenDimes = Array.from({ length: 10 }, () => row("in", "Vendas", 0.1, 0.1, 0));
    const rows = [...tenDimes, row("out", "Energia", 0.3, 0, 0.3)];
    expect(groupSums(rows, "in")).toEqual({ total: 1, withInvoice: 1, withoutInvoice: 0 });
    expect(monthBalance(rows)).toEqual({ total: 0.7, withInvoice: 1, withoutInvoice: -0.3 });
    // Only expenses: the balance is negative.
    expect(monthBalance([row("out", "Aluguel", 1500, 0, 1500)]).total).toBe(-1500);
  });
});

const report = (months: string[]): DreReport => ({
  months,
  lines: [
    {
      key: "receita_bruta", label: "Receita bruta", subtotal: false, values: months.map(() => 100), total: 100 * months.length,
      verticalPct: months.map(() => 100), verticalPctTotal: 100,
      categories: [{ categoryId: "c1", categoryName: "Vendas; balcão", values: months.map(() => 100), total: 100 * months.length }],
    },
    {
      key: "despesas", label: "Despesas", subtotal: false, values: months.map(() => -35.2), total: -35.2 * months.length,
      verticalPct: months.map(() => -35.2), verticalPctTotal: -35.2,
      categories: [{ categoryId: "c2", categoryName: "@aluguel", values: months.map(() => -35.2), total: -35.2 * months.length }],
    },
    { key: "resultado", label: "Resultado", subtotal: true, values: months.map(() => 64.8), total: 64.8 * months.length, verticalPct: months.map(() => null), verticalPctTotal: null, categories: [] },
  ],
  excluded: { total: 500, categories: [{ categoryName: "Saldo inicial", values: months.map(() => 500 / months.length), total: 500 }] },
});

describe("DRE CSV", () => {
  test("golden file of two months: quoted name, negative amounts, a formula-like name guarded, excluded categories", () => {
    expect(financeCsvText(dreCsvRows(report(["2025-06", "2025-07"])))).toBe(
      "\uFEFFLinha;Categoria;Junho de 2025;Julho de 2025;Total;% da receita bruta\r\n" +
        "Receita bruta;;100,00;100,00;200,00;100,00\r\n" +
        'Receita bruta;"Vendas; balcão";100,00;100,00;200,00;\r\n' +
        "Despesas;;-35,20;-35,20;-70,40;-35,20\r\n" +
        "Despesas;'@aluguel;-35,20;-35,20;-70,40;\r\n" +
        "Resultado;;64,80;64,80;129,60;\r\n" +
        "Fora do resultado;Saldo inicial;250,00;250,00;500,00;",
    );
  });

  test("one month still has its month column", () => {
    expect(dreCsvRows(report(["2025-06"]))[0]).toEqual(["Linha", "Categoria", "Junho de 2025", "Total", "% da receita bruta"]);
  });
});

describe("DRE period", () => {
  test.each([
    [{ from: "2025-03", to: "2025-02" }, "O mês final vem antes do inicial."],
    [{ from: "2024-03", to: "2025-03" }, "O período vai até 12 meses."],
    [{ from: "2024-04", to: "2025-03" }, null],
    [{ from: "2025-03", to: "2025-03" }, null],
  ])("%j is refused with %s", (period, problem) => {
    expect(periodProblem(period)).toBe(problem);
  });

  test("6 meses in July is February to July and active; moving the end to June leaves it inactive", () => {
    const period = presetPeriod(6, "2025-07");
    expect(period).toEqual({ from: "2025-02", to: "2025-07" });
    expect(isPresetActive(6, period, "2025-07")).toBe(true);
    expect(isPresetActive(6, { ...period, to: "2025-06" }, "2025-07")).toBe(false);
    expect(isPresetActive(5, { ...period, to: "2025-06" }, "2025-07")).toBe(false);
  });

  test("24 month choices, newest first, across the year", () => {
    const choices = monthChoices("2025-01");
    expect(choices).toHaveLength(24);
    expect(choices[0]).toEqual({ value: "2025-01", label: "Janeiro de 2025" });
    expect(choices[1]!.value).toBe("2024-12");
    expect(choices[23]!.value).toBe("2023-02");
  });

  test.each([[35.2, "35,2%"], [100, "100,0%"], [-6.25, "-6,3%"], [null, ""]])("percentage %s shows as %j", (value, shown) => {
    expect(formatDrePercent(value).replace(/\u2212/g, "-")).toBe(shown);
  });
});
