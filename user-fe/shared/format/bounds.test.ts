import { describe, expect, test } from "vitest";
import { BOUND_TEXTS, MAX_AMOUNT_TEXT, amountProblem, instalmentsProblem, lineTotalCents, quantityProblem, sumLineTotalsCents } from "./bounds";

// The messages are made from the bound; what the shop reads stays word for word.
test("the amount bound's messages name it as the shop reads it", () => {
  expect(MAX_AMOUNT_TEXT).toBe("R$ 999.999.999,99");
  expect([BOUND_TEXTS.amountTooLarge, BOUND_TEXTS.lineTotalTooLarge, BOUND_TEXTS.totalTooLarge]).toEqual([
    "Valor acima do máximo de R$ 999.999.999,99.",
    "O total da linha passa de R$ 999.999.999,99.",
    "O total passa de R$ 999.999.999,99.",
  ]);
});

describe("typed-number bounds", () => {
  test.each([
    [999_999_999.99, null],
    [1_000_000_000, BOUND_TEXTS.amountTooLarge],
    [1e20, BOUND_TEXTS.amountTooLarge],
    [Number.POSITIVE_INFINITY, BOUND_TEXTS.amountTooLarge],
    // NaN is what a field hands on for a text that was no number.
    [Number.NaN, BOUND_TEXTS.amountNotANumber],
    [0.1 + 0.2, null],
    [12.345, BOUND_TEXTS.amountDecimals],
  ])("amountProblem(%d) = %j", (amount, problem) => {
    expect(amountProblem(amount)).toBe(problem);
  });

  test.each([
    [999_999, true, null],
    [1_000_000, true, BOUND_TEXTS.wholeQuantityTooLarge],
    [999_999_999_999, true, BOUND_TEXTS.wholeQuantityTooLarge],
    [1e20, true, BOUND_TEXTS.wholeQuantityTooLarge],
    [3.25, true, BOUND_TEXTS.notWhole],
    [999_999.999, false, null],
    [1_000_000, false, BOUND_TEXTS.quantityTooLarge],
    [0.735, false, null],
    [0.0005, false, BOUND_TEXTS.quantityDecimals],
    [Number.NaN, false, BOUND_TEXTS.quantityNotANumber],
    [Number.NaN, true, BOUND_TEXTS.quantityNotANumber],
  ])("quantityProblem(%d, integer %s) = %j", (quantity, integer, problem) => {
    expect(quantityProblem(quantity, { integer })).toBe(problem);
  });

  test.each([
    [1, 100, null],
    [60, 100, null],
    [61, 10_000, BOUND_TEXTS.instalments],
    [200_000, 10_000_000, BOUND_TEXTS.instalments],
    [0, 100, BOUND_TEXTS.instalments],
    [3, 2, BOUND_TEXTS.instalments],
    [1.5, 100, BOUND_TEXTS.instalments],
  ])("instalmentsProblem(%d, %d centavos) = %j", (instalments, totalCents, problem) => {
    expect(instalmentsProblem(instalments, totalCents)).toBe(problem);
  });

  test.each([
    [0.125, 42.9, 536],
    [3, 0.1, 30],
    [100_000, 99_999_999_999.99, null],
    [1, 999_999_999.99, 99_999_999_999],
    [1, 1_000_000_000, null],
    [Number.NaN, 1, null],
  ])("lineTotalCents(%d × %d) = %j", (quantity, unitPrice, cents) => {
    expect(lineTotalCents(quantity, unitPrice)).toBe(cents);
  });

  test("a sum of lines is the sum of their rounded centavos, and null once it passes the bound", () => {
    const half = { quantity: 0.125, unitPrice: 42.9 };
    expect(sumLineTotalsCents([half, half])).toBe(1072);
    const big = { quantity: 1, unitPrice: 600_000_000 };
    expect(sumLineTotalsCents([big, big])).toBeNull();
  });
});
