import { describe, expect, test } from "vitest";
import { formatCurrency } from "./currency";
import { parseBrDecimal, readBrDecimal, toDecimalText, toNumber } from "./numbers";

test.each([
  [0, "R$\u00a00,00"],
  [1234.5, "R$\u00a01.234,50"],
  [1234567.891, "R$\u00a01.234.567,89"],
  [-12.5, "-R$\u00a012,50"],
  [-0, "R$\u00a00,00"],
  [-0.004, "R$\u00a00,00"],
  [0.3 - (0.1 + 0.2), "R$\u00a00,00"],
  [-0.005, "-R$\u00a00,01"],
])("formatCurrency(%s) = %j", (amount, text) => {
  expect(formatCurrency(amount)).toBe(text);
});

describe("readBrDecimal", () => {
  const number = (value: number) => ({ kind: "number", value });
  const invalid = { kind: "invalid" };
  test.each<[string, unknown]>([
    ["1.234,56", number(1234.56)],
    ["1.234.567,8", number(1234567.8)],
    ["12,5", number(12.5)],
    ["-0,99", number(-0.99)],
    ["10", number(10)],
    [" 10 ", number(10)],
    [",5", number(0.5)],
    ["12,", number(12)],
    // A keypad's point before one or two digits is the decimal point; three digits make thousands.
    ["12.5", number(12.5)],
    ["12.50", number(12.5)],
    ["1.234", number(1234)],
    ["", { kind: "blank" }],
    ["   ", { kind: "blank" }],
    // Nothing is dropped or ignored: what is not a whole Brazilian number is no number.
    ["1,2,3", invalid],
    ["12,5 kg", invalid],
    ["12abc", invalid],
    ["1e15", invalid],
    ["abc", invalid],
    ["Infinity", invalid],
    ["0x10", invalid],
    ["1.2345", invalid],
    ["12.345.6", invalid],
    ["01.234", invalid],
    ["1 234", invalid],
    ["-", invalid],
    [",", invalid],
    ["--5", invalid],
    ["+5", invalid],
  ])("%j", (text, read) => {
    expect(readBrDecimal(text)).toEqual(read);
  });
});

describe("parseBrDecimal", () => {
  test.each<[string | number, number]>([
    ["1.234,56", 1234.56],
    ["-0,99", -0.99],
    ["1,2,3", 0],
    ["12,5 kg", 0],
    ["", 0],
    ["abc", 0],
    [7, 7],
    [12.5, 12.5],
    [NaN, 0],
  ])("%j → %s", (input, expected) => {
    expect(parseBrDecimal(input)).toBe(expected);
  });
});

test.each<[number | string, number]>([
  [12.5, 12.5],
  [NaN, 0],
  [Infinity, 0],
  ["12.50", 12.5],
  ["", 0],
  ["x", 0],
])("toNumber(%j) = %s", (input, expected) => {
  expect(toNumber(input)).toBe(expected);
});

test.each<[number | null | undefined, string]>([
  [12.5, "12,5"],
  [3, "3"],
  [null, ""],
  [undefined, ""],
])("toDecimalText(%s) = %j", (input, expected) => {
  expect(toDecimalText(input)).toBe(expected);
});
