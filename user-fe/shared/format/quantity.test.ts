import { describe, expect, it } from "vitest";
import { formatQuantity } from "./quantity";

describe("formatQuantity", () => {
  it.each([
    [2, "2"],
    [1.5, "1,5"],
    [0.735, "0,735"],
    [1_000_000.75, "1.000.000,75"],
    [0.1 + 0.2, "0,3"],
    [-2.25, "-2,25"],
    [12.3456, "12,3456"],
  ])("%d shows as %j", (value, text) => {
    expect(formatQuantity(value)).toBe(text);
  });
});
