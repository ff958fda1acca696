import { describe, expect, test } from "vitest";
import type { BlingOrderItemForInvoice } from "./api";
import { buildInvoiceLines, describeOrderInvoiceStatus, discountedUnitPrice, lineTotalCents } from "./rules";
import { ORDER_INVOICE_TEXTS as T } from "./texts";

const item = (id: string, unitPrice: number, available: number): BlingOrderItemForInvoice => ({ id, code: id.toUpperCase(), description: id, quantity: available, available, unit: "UN", unitPrice });
const items = [item("a", 10, 8), item("b", 0.335, 100)];

describe("line totals in centavos", () => {
  test.each([
    ["2.5 × 10.00 at 30 %", { a: "2,5" }, "30", { prices: [7], cents: [1750], total: 1750 }],
    ["3 × 0.335 at 0 %", { b: "3" }, "0", { prices: [0.335], cents: [101], total: 101 }],
    ["the whole balance of both", { a: "8", b: "100" }, "0", { prices: [10, 0.335], cents: [8000, 3350], total: 11350 }],
    ["a discount with decimals, typed with a point", { a: "1" }, "12.5", { prices: [8.75], cents: [875], total: 875 }],
    ["99,99 % is below 100 %", { a: "1" }, "99,99", { prices: [0.001], cents: [0], total: 0 }],
    ["a quantity of 4 decimals", { b: "1,0005" }, "0", { prices: [0.335], cents: [34], total: 34 }],
  ])("%s", (_, quantities, discount, expected) => {
    const built = buildInvoiceLines(items, quantities, discount);
    expect(built.ok).toBe(true);
    if (!built.ok) return;
    expect(built.value.previews.map((line) => line.price)).toEqual(expected.prices);
    expect(built.value.previews.map((line) => line.cents)).toEqual(expected.cents);
    expect(built.value.totalCents).toBe(expected.total);
  });

  test.each([
    ["1.00005 (five decimals)", { b: "1,00005" }, "0", T.badQuantity],
    ["above the balance", { a: "8,0001" }, "0", T.badQuantity],
    ["not a number", { a: "abc" }, "0", T.badQuantity],
    ["a thousands point is not reshaped", { b: "1.000,5" }, "0", T.badQuantity],
    ["no line at all", { a: "0", b: "" }, "0", T.distinctItems],
    ["a blank discount, checked first", { a: "abc" }, " ", T.discountBlank],
    ["a discount of 100", { a: "1" }, "100", T.discountRange],
    ["a negative discount", { a: "1" }, "-1", T.discountRange],
    // Percentages keep two decimals everywhere: a third is refused, never rounded.
    ["a discount with three decimals", { a: "1" }, "12,345", T.discountRange],
    ["a quantity with a keypad point before four decimals", { b: "1.0005" }, "0", T.badQuantity],
  ])("refuses %s", (_, quantities, discount, error) => {
    expect(buildInvoiceLines(items, quantities, discount)).toEqual({ ok: false, error });
  });

  test("the quantity equal to the balance is taken", () => {
    expect(buildInvoiceLines(items, { a: "8" }, "0").ok).toBe(true);
  });

  test("a quantity past the largest any field takes is refused, even within the balance", () => {
    expect(buildInvoiceLines([item("c", 1, 2_000_000)], { c: "1.000.000" }, "0")).toEqual({ ok: false, error: T.badQuantity });
  });

  test.each([
    [Number.NaN, 1, T.badLine],
    [1, -1, T.badLine],
    [1e12, 1, T.outOfBounds],
  ])("lineTotalCents(%d, %d) refuses with %s", (quantity, price, error) => {
    expect(lineTotalCents(quantity, price)).toEqual({ ok: false, error });
  });

  test("a discount that leaves nothing is refused", () => {
    expect(discountedUnitPrice(0.00000000004, "90")).toEqual({ ok: false, error: T.zeroPrice });
  });
});

describe("describeOrderInvoiceStatus", () => {
  const document = (status: number) => ({ number: "1", series: "1", status, total: 1, key: null, fiscalTotals: { source: "api" } });
  test.each([
    [{ stage: "draft", document: document(1) }, "Pendente"],
    [{ stage: "issued", document: document(5) }, "Autorizada"],
    [{ stage: "draft", document: document(12) }, "Situação desconhecida"],
    [{ stage: "preparing", document: null }, "Preparando"],
    [{ stage: "failed", document: null }, "Falha na preparação"],
    [{ stage: "sending", document: null }, "Conciliação necessária"],
  ] as const)("%j reads %s", (invoice, text) => {
    expect(describeOrderInvoiceStatus(invoice)).toBe(text);
  });
});
