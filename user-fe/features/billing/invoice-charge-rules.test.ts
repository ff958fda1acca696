import { describe, expect, test } from "vitest";
import { PLANNER_TEXTS } from "@/shared/installments";
import { duplicatasProblem } from "./invoice-charge-rules";
import { INVOICE_CHARGE_TEXTS as T } from "./invoice-charge-texts";

const TODAY = "2026-12-16";
const nf = (total: number, rows: [string, number][]) => ({ total, installments: rows.map(([dueDate, amount], index) => ({ number: index + 1, dueDate, amount })) });

describe("the duplicatas pass the plan checks before any boleto", () => {
  test.each([
    ["two duplicatas from today, increasing, summing the total", nf(300, [["2026-12-16", 150], ["2027-01-15", 150]]), null],
    ["one duplicata due today", nf(80, [["2026-12-16", 80]]), null],
    ["a duplicata due yesterday", nf(300, [["2026-12-15", 150], ["2027-01-15", 150]]), PLANNER_TEXTS.past],
    ["a single duplicata due yesterday", nf(80, [["2026-12-15", 80]]), PLANNER_TEXTS.past],
    ["dates out of order", nf(300, [["2027-01-15", 150], ["2027-01-15", 150]]), PLANNER_TEXTS.order],
    ["a duplicata of zero", nf(150, [["2027-01-15", 150], ["2027-02-15", 0]]), T.duplicataEmpty],
    ["a date that does not exist", nf(300, [["2027-02-30", 150], ["2027-03-15", 150]]), T.duplicataUndated],
    ["a single duplicata without a date", nf(80, [["", 80]]), T.duplicataUndated],
    ["a sum a centavo short", nf(300, [["2027-01-15", 150], ["2027-02-15", 149.99]]), T.duplicataSum],
    ["a single duplicata short of the total", nf(80, [["2027-01-15", 79.99]]), T.duplicataSum],
  ])("%s", (_, invoice, problem) => {
    expect(duplicatasProblem(invoice, TODAY)).toBe(problem);
  });
});
