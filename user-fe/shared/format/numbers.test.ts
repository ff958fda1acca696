import { describe, expect, test } from "vitest";
import { formatCurrency } from "./currency";
import { parseBrDecimal, parsePercent, toDecimalText, toNumber } from "./numbers";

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

describe("parseBrDecimal", () => {
  test.each<[string | number, number]>([
    ["1.234,56", 1234.56],
    ["12,5", 12.5],
    ["-0,99", -0.99],
    ["10", 10],
    ["12,5 kg", 12.5],
    ["1,2,3", 1.2],
    ["", 0],
    ["abc", 0],
    ["Infinity", 0],
    [7, 7],
    [12.5, 12.5],
    [NaN, 0],
  ])("%j → %s", (input, expected) => {
    expect(parseBrDecimal(input)).toBe(expected);
  });
});

describe("parsePercent", () => {
  test.each([
    ["", null],
    ["   ", null],
    ["150", undefined],
    ["-1", undefined],
    ["abc", undefined],
    ["12,5", 12.5],
    [" 100 ", 100],
    ["0", 0],
  ])("%j → %s", (input, expected) => {
    expect(parsePercent(input)).toBe(expected);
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
