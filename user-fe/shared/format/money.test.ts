import { describe, expect, test } from "vitest";
import { allocate, allocateEvenly, fromCents, toCents, type AllocationMode } from "./money";

describe("toCents", () => {
  test.each([
    [1.005, 101],
    [0.1 + 0.2, 30],
    [12.345, 1235],
    [-1.005, -100],
    [19.99, 1999],
    [0, 0],
  ])("toCents(%s) = %s", (amount, cents) => {
    expect(toCents(amount)).toBe(cents);
  });

  test("a small negative amount gives 0, not -0", () => {
    expect(Object.is(toCents(-0.005), 0)).toBe(true);
    expect(Object.is(toCents(-0.001), 0)).toBe(true);
  });

  test.each([Infinity, -Infinity, NaN])("refuses %s", (amount) => {
    expect(() => toCents(amount)).toThrow(new TypeError("toCents: amount must be finite, got " + amount));
  });
});

describe("fromCents", () => {
  test("turns centavos back into reais", () => {
    expect(fromCents(12345)).toBe(123.45);
    expect(fromCents(-5)).toBe(-0.05);
  });

  test.each([1.5, Number.MAX_SAFE_INTEGER + 1, NaN])("refuses %s", (cents) => {
    expect(() => fromCents(cents)).toThrow(new TypeError("fromCents: cents must be a safe integer, got " + cents));
  });
});

describe("allocateEvenly", () => {
  test.each<[number, number, AllocationMode, number[]]>([
    [100, 3, "first", [34, 33, 33]],
    [100, 3, "largest-remainder", [34, 33, 33]],
    [101, 3, "first", [35, 33, 33]],
    [101, 3, "largest-remainder", [34, 34, 33]],
    [-100, 3, "first", [-34, -33, -33]],
    [-101, 3, "largest-remainder", [-34, -34, -33]],
    [0, 2, "first", [0, 0]],
    [1, 3, "largest-remainder", [1, 0, 0]],
  ])("%s into %s (%s) gives %j", (total, parts, mode, expected) => {
    expect(allocateEvenly(total, parts, mode)).toEqual(expected);
  });

  test("defaults to mode first", () => {
    expect(allocateEvenly(101, 3)).toEqual([35, 33, 33]);
  });

  test.each([0, -1, 1.5, NaN])("refuses %s parts", (parts) => {
    expect(() => allocateEvenly(100, parts)).toThrow(new RangeError("allocateEvenly: parts must be >= 1, got " + parts));
  });
});

describe("allocate", () => {
  test.each<[number, number[], AllocationMode, number[]]>([
    [1000, [0, 1, 1], "first", [0, 500, 500]],
    [1000, [1, 2], "first", [334, 666]],
    [1000, [1, 2], "largest-remainder", [333, 667]],
    [1001, [0, 1, 1], "first", [0, 501, 500]],
    [100, [1, 1, 1, 0], "largest-remainder", [34, 33, 33, 0]],
    [10, [3, 3, 4], "largest-remainder", [3, 3, 4]],
  ])("%s by %j (%s) gives %j", (total, weights, mode, expected) => {
    const parts = allocate(total, weights, mode);
    expect(parts).toEqual(expected);
    expect(parts.reduce((a, b) => a + b, 0)).toBe(total);
  });

  test("negative totals give negated parts without -0", () => {
    const parts = allocate(-1000, [0, 1, 1], "first");
    expect(parts).toEqual([0, -500, -500]);
    expect(Object.is(parts[0], 0)).toBe(true);
  });

  test.each<[number, number[], Error]>([
    [1.5, [1], new TypeError("allocate: totalCents must be a safe integer, got 1.5")],
    [100, [], new RangeError("allocate: weights must not be empty")],
    [
      100,
      [1, 0.5],
      new TypeError(
        "allocate: every weight must be a non-negative integer, got 0.5. Pass amounts in centavos, or percentages scaled to integers.",
      ),
    ],
    [
      100,
      [1, -1],
      new TypeError(
        "allocate: every weight must be a non-negative integer, got -1. Pass amounts in centavos, or percentages scaled to integers.",
      ),
    ],
    [100, [0, 0], new RangeError("allocate: weights must not sum to zero")],
    [
      Number.MAX_SAFE_INTEGER,
      [1, 2],
      new RangeError("allocate: totalCents × max(weights) exceeds the safe integer range"),
    ],
  ])("allocate(%s, %j) fails", (total, weights, error) => {
    expect(() => allocate(total, weights, "first")).toThrow(error);
  });

  test("checks the total before the weights", () => {
    expect(() => allocate(NaN, [], "first")).toThrow(TypeError);
  });
});
