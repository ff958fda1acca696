import { describe, expect, test } from "vitest";
import { readTypedPercent, typedPercentValue, type TypedPercent } from "./typed-percent";

const percent = (value: number): TypedPercent => ({ kind: "percent", value });
const refused = (reason: "not_a_number" | "out_of_range" | "decimals"): TypedPercent => ({ kind: "refused", reason });

describe("readTypedPercent", () => {
  test.each<[string, TypedPercent]>([
    // Blank is no percentage at all, which a field may mean as "not charged".
    ["", { kind: "blank" }],
    ["   ", { kind: "blank" }],
    // The Brazilian form, a keypad's point, the unit after the number.
    ["0", percent(0)],
    ["12,5", percent(12.5)],
    ["12.5", percent(12.5)],
    ["0,33", percent(0.33)],
    ["2,50", percent(2.5)],
    [" 100 ", percent(100)],
    ["100,00", percent(100)],
    ["12,5%", percent(12.5)],
    ["12,5 %", percent(12.5)],
    [",5", percent(0.5)],
    // A third decimal is refused, never rounded ("1,005" is not 1,01, "0,333" not 0,33).
    ["0,333", refused("decimals")],
    ["1,005", refused("decimals")],
    ["0,001", refused("decimals")],
    // Outside 0–100.
    ["100,01", refused("out_of_range")],
    ["150", refused("out_of_range")],
    // A point before three digits groups thousands, as in every number field: "1.500" is 1500.
    ["1.500", refused("out_of_range")],
    // No number in Brazilian form: nothing is dropped to make one.
    ["-1", refused("not_a_number")],
    ["-0", refused("not_a_number")],
    ["abc", refused("not_a_number")],
    ["5x", refused("not_a_number")],
    ["1,2,3", refused("not_a_number")],
    ["1e1", refused("not_a_number")],
    ["0x10", refused("not_a_number")],
    ["%", refused("not_a_number")],
    ["12%5", refused("not_a_number")],
    ["12%%", refused("not_a_number")],
    ["2.", refused("not_a_number")],
    ["9".repeat(400), refused("out_of_range")],
  ])("%j reads %j", (text, expected) => {
    expect(readTypedPercent(text)).toEqual(expected);
  });
});

test.each<[string, number | null | undefined]>([
  ["", null],
  ["2,5", 2.5],
  ["0", 0],
  ["0,333", undefined],
  ["abc", undefined],
])("typedPercentValue(%j) is %s", (text, expected) => {
  expect(typedPercentValue(text)).toBe(expected);
});
