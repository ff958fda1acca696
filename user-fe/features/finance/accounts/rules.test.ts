import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";
import { row, slip } from "../boletos/fixtures.testing";
import { financeCsvText } from "../csv";
import { accountsCsvRows, chipQuery, openSumCents, rowDate, rowStatus, rowValue, signedAmount } from "./rules";

const plain = (text: string) => text.replace(/\u00a0/g, " ");

describe("what an accounts row shows", () => {
  it.each([
    ["a partial payable shows what is left", row({ direction: "payable", amount: 100, paidAmount: 40, dueAmount: 60, status: "partial" }), "−60,00", null, { text: "Parcial · faltam R$ 60,00" }],
    ["a late receivable shows what is due today over what is owed", row({ amount: 100, dueAmount: 103.5, overdue: true }), "+103,50", 10000, { badge: "vencida" }],
    ["a settled receivable shows its face value", row({ amount: 100, paidAmount: 100, dueAmount: 0, status: "settled", lastSettledAt: "2030-03-01" }), "+100,00", null, { badge: "recebida" }],
    ["100 − 9,46 owed is 90,54 exactly", row({ direction: "payable", amount: 100, paidAmount: 9.46, dueAmount: 90.54, status: "partial" }), "−90,54", null, { text: "Parcial · faltam R$ 90,54" }],
  ] as const)("%s", (_name, installment, value, lateBase, status) => {
    const shown = rowValue(installment);
    expect(plain(signedAmount(shown.cents))).toBe(value);
    expect(shown.lateBase).toBe(lateBase);
    const seen = rowStatus(installment);
    expect("text" in seen ? { text: plain(seen.text) } : seen).toEqual(status);
  });

  it.each([
    [row({ status: "settled", lastSettledAt: "2030-03-01" }), "recebido", "2030-03-01"],
    [row({ direction: "payable", status: "settled", lastSettledAt: null }), "pago", "2030-03-10"],
    [row({ status: "cancelled" }), "vencia", "2030-03-10"],
    [row({ overdue: true }), "venceu", "2030-03-10"],
    [row(), "vence", "2030-03-10"],
  ])("the date of %o", (installment, word, date) => {
    expect(rowDate(installment)).toEqual({ word, date });
  });

  it("the open sum skips cancelled rows and adds in centavos", () => {
    const rows = [row({ dueAmount: 0.1 }), row({ dueAmount: 0.2 }), row({ direction: "payable", dueAmount: 0.3 }), row({ status: "cancelled", dueAmount: 50 })];
    expect(openSumCents(rows)).toBe(0);
    expect(openSumCents([row({ dueAmount: 0.1 }), row({ dueAmount: 0.2 })])).toBe(30);
  });

  it.each([
    ["Tudo", {}],
    ["Vencidos", { overdue: true }],
    ["A receber", { direction: "receivable", pending: true }],
    ["A pagar", { direction: "payable", pending: true }],
    ["Outro", null],
  ])("the chip %s queries %o", (chip, query) => {
    expect(chipQuery(chip)).toEqual(query);
  });
});

describe("the accounts spreadsheet", () => {
  it("matches the golden file: every cell quoted, a quoted name, a negative amount, a formula guarded, and the instalment and nosso número kept as text", () => {
    const rows = [
      row({ id: "i1", description: 'Pedido "12"; balcão', partyName: "João da Silva", number: 2, installmentCount: 3, amount: 10, dueAmount: 10 }),
      row({ id: "i2", direction: "payable", description: "=HYPERLINK(\"http://x\")", partyName: null, amount: 5.5, dueAmount: 5.5, status: "partial", paidAmount: 0 }),
      row({ id: "i3", description: "Multa", amount: 100, dueAmount: 103.5, overdue: true }),
    ];
    const charges = new Map([["i1", slip({ installmentId: "i1" })], ["i3", slip({ installmentId: "i3", status: "baixado", nossoNumero: "9876" })]]);
    const text = financeCsvText(accountsCsvRows(rows, charges), { quoteAll: true });
    const golden = readFileSync(new URL("./fixtures/contas.golden.csv", import.meta.url), "utf8");
    expect(text).toBe(golden);
    expect(text.startsWith("\uFEFF")).toBe(true);
    expect(text.split("\r\n")).toHaveLength(4);
    expect(text.endsWith("\r\n")).toBe(false);
  });
});
