import { expect, test } from "vitest";
import { formatAddress, formatCep, hasAnyValue, type CustomerAddress } from "./address";

test.each<[CustomerAddress | null | undefined, string | null]>([
  [
    {
      street: "Rua das Flores",
      number: "10",
      complement: "apto 2",
      neighborhood: "Centro",
      city: "Campinas",
      state: "SP",
      zipCode: "13010-000",
    },
    "Rua das Flores, 10, apto 2 - Centro - Campinas/SP - CEP 13010-000",
  ],
  [{ city: "Campinas", state: "SP" }, "Campinas/SP"],
  [{ state: "SP" }, "SP"],
  [{ street: "Rua A", zipCode: "13010-000" }, "Rua A - CEP 13010-000"],
  [{ neighborhood: "Centro", city: "Campinas" }, "Centro - Campinas"],
  // A CEP kept as bare digits is printed in its mask; one in another form is printed as kept.
  [{ city: "São Paulo", zipCode: "01001000" }, "São Paulo - CEP 01001-000"],
  [{ city: "São Paulo", zipCode: "0100100" }, "São Paulo - CEP 0100100"],
  [{ city: "São Paulo", zipCode: "  " }, "São Paulo"],
  [{ street: "", number: "" }, null],
  [null, null],
  [undefined, null],
])("formatAddress(%j) = %j", (address, line) => {
  expect(formatAddress(address)).toBe(line);
});

test("hasAnyValue looks for a non-blank text", () => {
  expect(hasAnyValue({ a: "", b: "  " })).toBe(false);
  expect(hasAnyValue({ a: "", b: "x" })).toBe(true);
  expect(hasAnyValue({})).toBe(false);
});

test.each([
  ["01001000", "01001-000"],
  ["01001-000", "01001-000"],
  [" 13010000 ", "13010-000"],
  ["1301000", "1301000"],
  ["13.010-000", "13.010-000"],
  ["", ""],
  [null, ""],
])("formatCep(%j) = %j", (typed, shown) => {
  expect(formatCep(typed)).toBe(shown);
});
