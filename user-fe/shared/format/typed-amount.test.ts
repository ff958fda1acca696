import { describe, expect, test } from "vitest";
import { BOUND_TEXTS } from "./bounds";
import { readTypedAmount, readTypedQuantity, type AmountRules, type QuantityRules, type TypedAmount } from "./typed-amount";

const number = (value: number): TypedAmount => ({ kind: "number", value });
const refused = (problem: string): TypedAmount => ({ kind: "refused", problem });
const blank: TypedAmount = { kind: "blank" };
const ANY_DECIMALS = Number.POSITIVE_INFINITY;

describe("readTypedAmount", () => {
  test.each<[string, AmountRules, TypedAmount]>([
    // Blank is no amount at all, which a page may mean as "not given".
    ["", {}, blank],
    ["  ", { signed: true }, blank],
    ["1.234,56", {}, number(1234.56)],
    ["10.50", {}, number(10.5)],
    ["999.999.999,99", {}, number(999_999_999.99)],
    // Below 0 only where the field takes a debt, and then by the same bound and decimals.
    ["-5", {}, refused(BOUND_TEXTS.negative)],
    ["-80,00", { signed: true }, number(-80)],
    ["-999.999.999,99", { signed: true }, number(-999_999_999.99)],
    ["-1.000.000.000", { signed: true }, refused(BOUND_TEXTS.amountTooLarge)],
    ["-10,505", { signed: true }, refused(BOUND_TEXTS.amountDecimals)],
    ["--5", { signed: true }, refused(BOUND_TEXTS.amountNotANumber)],
    // Centavos unless the field keeps more: a third decimal is refused, never rounded.
    ["12,345", {}, refused(BOUND_TEXTS.amountDecimals)],
    ["12,3456", { decimals: 4 }, number(12.3456)],
    ["12,34567", { decimals: 4 }, refused(BOUND_TEXTS.decimals(4))],
    ["3,456789", { decimals: ANY_DECIMALS }, number(3.456789)],
    ["1.000.000.000", { decimals: ANY_DECIMALS }, refused(BOUND_TEXTS.amountTooLarge)],
    ["9".repeat(400), { decimals: ANY_DECIMALS }, refused(BOUND_TEXTS.amountTooLarge)],
    // No number in Brazilian form: nothing is dropped to make one.
    ["1,2,3", {}, refused(BOUND_TEXTS.amountNotANumber)],
    ["1e15", { decimals: ANY_DECIMALS }, refused(BOUND_TEXTS.amountNotANumber)],
    ["12abc", { signed: true }, refused(BOUND_TEXTS.amountNotANumber)],
  ])("%j with %j reads %j", (text, rules, expected) => {
    expect(readTypedAmount(text, rules)).toEqual(expected);
  });
});

describe("readTypedQuantity", () => {
  test.each<[string, QuantityRules, TypedAmount]>([
    // Blank is read as blank whatever the least; the field decides whether it may be left out.
    ["", { min: 1 }, blank],
    ["0,735", {}, number(0.735)],
    ["0,0005", {}, refused(BOUND_TEXTS.quantityDecimals)],
    // An NF-e item keeps four decimals, and no fifth.
    ["1,0005", { decimals: 4 }, number(1.0005)],
    ["1,00005", { decimals: 4 }, refused(BOUND_TEXTS.decimals(4))],
    ["1.000,5", { decimals: 4 }, number(1000.5)],
    // A keypad's point comes before one or two digits only: "1.0005" is no number, not 1,0005.
    ["1.0005", { decimals: 4 }, refused(BOUND_TEXTS.quantityNotANumber)],
    ["999.999,999", { min: 0.001 }, number(999_999.999)],
    ["1.000.000", { decimals: 4 }, refused(BOUND_TEXTS.quantityTooLarge)],
    // Below the least is refused, never raised to it.
    ["0", { min: 0.001 }, refused(BOUND_TEXTS.belowMinimum("0,001"))],
    ["-1", {}, refused(BOUND_TEXTS.belowMinimum("0"))],
    ["0", {}, number(0)],
    ["3,250", { min: 1, integer: true }, refused(BOUND_TEXTS.notWhole)],
    ["2x", {}, refused(BOUND_TEXTS.quantityNotANumber)],
  ])("%j with %j reads %j", (text, rules, expected) => {
    expect(readTypedQuantity(text, rules)).toEqual(expected);
  });
});
