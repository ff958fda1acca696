import { expect, test } from "vitest";
import { formatPhone, stripCountryCode } from "./phone";

test.each([
  ["+55 (11) 98765-4321", "(11) 98765-4321"],
  ["5511987654321", "(11) 98765-4321"],
  ["551133334444", "(11) 3333-4444"],
  ["11987654321", "(11) 98765-4321"],
  ["1133334444", "(11) 3333-4444"],
  ["987654321", "98765-4321"],
  ["33334444", "3333-4444"],
  ["12345", "12345"],
  ["", ""],
])("formatPhone(%j) = %j", (input, expected) => {
  expect(formatPhone(input)).toBe(expected);
});

test("stripCountryCode drops 55 only from numbers long enough to carry it", () => {
  expect(stripCountryCode("5511987654321")).toBe("11987654321");
  expect(stripCountryCode("55987654321")).toBe("55987654321");
  expect(stripCountryCode(undefined)).toBe("");
  expect(stripCountryCode(null)).toBe("");
});
