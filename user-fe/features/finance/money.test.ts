import { describe, expect, it } from "vitest";
import { BOUND_TEXTS } from "@/shared/format";
import { suggestInstallments } from "@/shared/installments";
import { computeLateCharges, expenseShares, outstandingCents, readOpeningBalance, readSummary, settlementBody } from "./money";
import { csvMoney, financeCsvText, moneyCell } from "./csv";
import { newEntryKey, newSettlementKey } from "./keys";
import type { FinanceInstallment, FinanceSummaryAnswer } from "./records";

const installment = (fields: Partial<FinanceInstallment> = {}): FinanceInstallment => ({
  id: "inst-1", titleId: "tit-1", direction: "receivable", description: "Pedido", partyType: "none", partyId: null, partyName: null,
  number: 1, installmentCount: 1, dueDate: "2026-03-10", amount: 100, paidAmount: 0, dueAmount: 100, status: "open", overdue: false,
  cancelReason: null, expectedMethod: null, lastSettledAt: null, latePenaltyPercent: null, monthlyInterestPercent: null, ...fields,
});

describe("finance money", () => {
  it.each<[string, string, { amount: number } | { problem: string }]>([
    ["Brazilian thousands and comma", "1.234,56", { amount: 1234.56 }],
    ["a point with two decimals is reais and centavos", "10.50", { amount: 10.5 }],
    ["a point with three digits is thousands", "1.234", { amount: 1234 }],
    ["a debt", "-80,00", { amount: -80 }],
    ["not a number is refused", "abc", { problem: BOUND_TEXTS.amountNotANumber }],
    ["a misplaced comma is refused, not read as 1,20", "1,2,3", { problem: BOUND_TEXTS.amountNotANumber }],
    ["an exponent is refused, not read as 115", "1e15", { problem: BOUND_TEXTS.amountNotANumber }],
    ["empty starts with nothing", "", { amount: 0 }],
    ["the largest amount", "999.999.999,99", { amount: 999_999_999.99 }],
    ["past the largest amount is refused", "1.000.000.000,00", { problem: BOUND_TEXTS.amountTooLarge }],
    ["centavos are two decimals", "10,505", { problem: BOUND_TEXTS.amountDecimals }],
  ])("the opening balance: %s", (_name, typed, read) => {
    expect(readOpeningBalance(typed)).toEqual(read);
  });

  it.each<[string, Pick<FinanceInstallment, "amount" | "paidAmount">, number]>([
    ["100 − 9,46 is 90,54", { amount: 100, paidAmount: 9.46 }, 9054],
    ["0,30 − 0,10 is 0,20", { amount: 0.3, paidAmount: 0.1 }, 20],
    ["settled owes nothing", { amount: 33.33, paidAmount: 33.33 }, 0],
  ])("what is still owed: %s", (_name, row, cents) => {
    expect(outstandingCents(row)).toBe(cents);
  });

  it.each<[string, number, string, string, number | null, number | null, [number, number, number, number]]>([
    ["R$ 15,00 at 2,3 % is 35 centavos (halves up)", 15, "2026-03-10", "2026-03-11", 2.3, null, [1, 0.35, 0, 15.35]],
    ["100 at 2 % and 1 % a month, 15 days", 100, "2026-03-10", "2026-03-25", 2, 1, [15, 2, 0.5, 102.5]],
    ["paid on the due date", 100, "2026-03-10", "2026-03-10", 2, 1, [0, 0, 0, 100]],
    ["paid early", 100, "2026-03-10", "2026-03-01", 2, 1, [0, 0, 0, 100]],
    ["a centavo at 1 % for 10 days", 0.01, "2026-03-10", "2026-03-20", null, 1, [10, 0, 0, 0.01]],
    ["no rates", 50, "2026-03-10", "2026-04-10", null, null, [31, 0, 0, 50]],
    ["a hundredth of a percent a month on 150 for a day is under half a centavo", 150, "2026-03-10", "2026-03-11", null, 0.01, [1, 0, 0, 150]],
    ["1 % a month on 15,00 for 1 day is 0,5 centavo, up to 1", 15, "2026-03-10", "2026-03-11", null, 1, [1, 0, 0.01, 15.01]],
    ["the day is the first 10 characters (no clock-zone shift)", 100, "2026-03-10", "2026-03-11T23:30:00-03:00", 2, null, [1, 2, 0, 102]],
  ])("late charges: %s", (_name, outstanding, due, settled, penalty, interest, [days, p, i, total]) => {
    const charges = computeLateCharges(outstanding, due, settled, { latePenaltyPercent: penalty, monthlyInterestPercent: interest });
    expect([charges.daysLate, charges.penalty, charges.interest, charges.total]).toEqual([days, p, i, total]);
  });

  it("the payment body: the open face value in centavos, the actual amount only when given, the method only when expected", () => {
    const partlyPaid = installment({ amount: 100, paidAmount: 9.46 });
    expect(settlementBody({ installment: partlyPaid, cashAccountId: "acc-1", settledAt: "2026-03-10", idempotencyKey: "settle-inst-1-1" })).toEqual({
      cashAccountId: "acc-1", settledAt: "2026-03-10", allocations: [{ installmentId: "inst-1", amount: 90.54 }], idempotencyKey: "settle-inst-1-1",
    });
    const body = settlementBody({ installment: installment({ expectedMethod: "boleto" }), cashAccountId: "acc-1", settledAt: "2026-03-10", idempotencyKey: "k", actualAmount: 102.5 });
    expect([body.actualAmount, body.method]).toEqual([102.5, "boleto"]);
  });

  it("splits a plan so the rows add up to the total to the centavo", () => {
    const rows = suggestInstallments(100, 3, "2026-03-10", { mode: "monthly" });
    expect(rows.map((row) => row.amount)).toEqual([33.34, 33.33, 33.33]);
  });

  it("reads an older summary's overdue names as the newer ones", () => {
    const older = { balance: 1, projectedEndOfMonth: 1, beforeStart: 0, inMonth: 0, inMonthCount: 0, outMonth: 0, outMonthCount: 0, toReceive: 0, toPay: 0, dueThisWeekCount: 2, overdueCount: 3, overdueAmount: 45.6 } satisfies FinanceSummaryAnswer;
    const read = readSummary(older);
    expect([read.receivableOverdueCount, read.receivableOverdueAmount, read.payableDueThisWeekCount, read.dueThisWeekCount]).toEqual([3, 45.6, 2, 2]);
    expect(readSummary({ ...older, receivableOverdueCount: 1, receivableOverdueAmount: 5, payableDueThisWeekCount: 0 }).receivableOverdueCount).toBe(1);
  });

  it.each<[string, number[], number[]]>([
    ["in whole percent of the month", [75, 25], [75, 25]],
    ["0,10 and 0,20 are a third and two", [0.1, 0.2], [33, 67]],
    ["a month of zeros is 0 % each", [0, 0], [0, 0]],
  ])("expense shares: %s", (_name, amounts, shares) => {
    expect(expenseShares(amounts)).toEqual(shares);
  });

  it("writes CSV money with a comma and no thousands, guards formulas and quotes what needs it", () => {
    expect([csvMoney(12.5), csvMoney(-80), csvMoney(1234567.8), csvMoney(0.1 + 0.2)]).toEqual(["12,50", "-80,00", "1234567,80", "0,30"]);
    expect(financeCsvText([["Categoria", "Total"], ["Aluguel; sala", moneyCell(-80)], ["=1+1", moneyCell(1)]])).toBe('\uFEFFCategoria;Total\r\n"Aluguel; sala";-80,00\r\n\'=1+1;1,00');
    // A description that looks like a number stays the text it is; the amount beside it is a number.
    expect(financeCsvText([["-80", moneyCell(-80)]])).toBe("\uFEFF'-80;-80,00");
    expect(financeCsvText([["a", "b"]], { quoteAll: true })).toBe('\uFEFF"a";"b"');
  });

  it("makes entry and settlement keys", () => {
    expect(newEntryKey(1700000000000, 0.5)).toBe("entry-1700000000000-i");
    expect(newSettlementKey("inst-1", 1700000000000)).toBe("settle-inst-1-1700000000000");
  });
});
