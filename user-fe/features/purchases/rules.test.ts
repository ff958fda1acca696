import { describe, expect, it } from "vitest";
import { emptyLine, matchSupplier, pickProduct, purchaseError, purchaseRequest, purchaseTotalCents, readDecimalText, readInstallments, type PurchaseForm } from "./rules";
import { BOUND_TEXTS } from "@/shared/format";
import { PURCHASE_TEXTS as T } from "./texts";

const suppliers = [{ id: "sup-1", name: "Distribuidora Central", document: null, active: true }];
const line = (overrides: Partial<ReturnType<typeof emptyLine>> = {}) => ({ ...emptyLine(1), productId: "prod-1", productName: "Café", ...overrides });
const form = (overrides: Partial<PurchaseForm> = {}): PurchaseForm => ({
  supplierId: null,
  supplierText: "  Fornecedor Novo ",
  documentNumber: " ",
  issueDate: "2026-12-15",
  dueDate: "2027-01-15",
  installments: "",
  lines: [line()],
  ...overrides,
});

describe("decimal texts of the purchase form", () => {
  it.each([
    // The one reader of typed numbers: a keypad's "1.5" is one and a half, "1.500" a thousand and
    // five hundred; a text that is no number is NaN, never 0 nor the number it starts with.
    ["1.5", 1.5],
    ["1,5", 1.5],
    ["1.500", 1500],
    ["", 0],
    ["abc", Number.NaN],
    ["1,2,3", Number.NaN],
    ["12abc", Number.NaN],
    ["12,5", 12.5],
    ["1.234,56", 1234.56],
    ["", 0],
  ])("reads %j as %d", (text, value) => {
    expect(readDecimalText(text)).toBe(value);
  });

  it("adds the lines in centavos", () => {
    expect(purchaseTotalCents([line({ quantity: "3", unitCost: "0,1" }), line({ line: 2, quantity: "1,5", unitCost: "12,5" })])).toBe(30 + 1875);
  });

  // The total counts only what the fields take: a quantity the field refuses adds nothing.
  it.each(["0,0005", "0", "-2", "1.000.000", "2x", ""])("a line whose quantity field refuses %j adds nothing to the total", (quantity) => {
    expect(purchaseTotalCents([line({ quantity: "2", unitCost: "10" }), line({ line: 2, quantity, unitCost: "100" })])).toBe(2000);
  });
});

describe("supplier, product and installments", () => {
  it("selects a supplier only by its exact name", () => {
    expect(matchSupplier("Distribuidora Central", suppliers)).toBe("sup-1");
    expect(matchSupplier("distribuidora central", suppliers)).toBeNull();
    expect(matchSupplier("Distribuidora", suppliers)).toBeNull();
  });

  it("prefills the product's cost with a decimal comma and refuses a product of another line", () => {
    const lines = [line(), { ...emptyLine(2) }];
    const picked = pickProduct(lines, 2, { id: "prod-2", name: "Açúcar", cost: 12.5 });
    expect("lines" in picked && picked.lines[1]).toMatchObject({ productId: "prod-2", productName: "Açúcar", unitCost: "12,5" });
    expect(pickProduct(lines, 2, { id: "prod-3", name: "Sem custo" })).toMatchObject({ lines: [lines[0], { unitCost: "0" }] });
    expect(pickProduct(lines, 2, { id: "prod-1", name: "Café" })).toEqual({ error: T.productTaken });
  });

  // Empty is one payable; anything else is the count as typed, for the bounds to refuse ("2,5" is
  // no count, never 2 nor 25).
  it.each([["", 1], ["3", 3], [" 3 ", 3], ["0", 0], ["abc", Number.NaN], ["-2", Number.NaN], ["2,5", Number.NaN]])("reads installments %j as %d", (text, value) => {
    expect(readInstallments(text)).toBe(value);
  });
});

describe("registering a purchase", () => {
  it("stops at the first fault in order", () => {
    expect(purchaseError(form({ supplierText: "  ", lines: [line({ productId: null })] }))).toBe(T.supplierRequired);
    expect(purchaseError(form({ lines: [line({ productId: null, quantity: "0" })] }))).toBe(T.productRequired);
    expect(purchaseError(form({ lines: [line({ quantity: "0" })] }))).toBe(T.quantityPositive);
    expect(purchaseError(form({ lines: [line({ quantity: "abc" })] }))).toBe(BOUND_TEXTS.quantityNotANumber);
    expect(purchaseError(form({ lines: [line({ unitCost: "1,2,3" })] }))).toBe(BOUND_TEXTS.amountNotANumber);
    expect(purchaseError(form({ installments: "2,5" }))).toBe(BOUND_TEXTS.instalments);
    expect(purchaseError(form({ supplierId: "sup-1", supplierText: "" }))).toBeNull();
  });

  it.each<[string, Partial<PurchaseForm>, string | null]>([
    ["a quantity of 999999999999", { lines: [line({ quantity: "999999999999", unitCost: "1" })] }, "Quantidade acima do máximo de 999.999,999."],
    ["a cost past the largest amount", { lines: [line({ unitCost: "1.000.000.000" })] }, "Valor acima do máximo de R$ 999.999.999,99."],
    // A cost below 0 is refused as its field says, never taken off the purchase's total.
    ["a cost below zero", { lines: [line({ quantity: "2", unitCost: "-5" })] }, BOUND_TEXTS.negative],
    ["a cost with a third decimal", { lines: [line({ unitCost: "1,005" })] }, BOUND_TEXTS.amountDecimals],
    ["a line total past it", { lines: [line({ quantity: "1000", unitCost: "1.000.000" })] }, "O total da linha passa de R$ 999.999.999,99."],
    ["200,000 instalments", { installments: "200000", lines: [line({ quantity: "1", unitCost: "100" })] }, "Parcelas de 1 a 60, e no máximo uma por centavo do total."],
    ["more instalments than centavos", { installments: "3", lines: [line({ quantity: "1", unitCost: "0,02" })] }, "Parcelas de 1 a 60, e no máximo uma por centavo do total."],
    ["60 instalments of a large total", { installments: "60", lines: [line({ quantity: "1", unitCost: "100" })] }, null],
  ])("refuses %s", (_name, over, message) => {
    expect(purchaseError(form({ supplierId: "sup-1", ...over }))).toBe(message);
  });

  it("sends a new supplier by its trimmed name, no empty document number, one installment and the read decimals", () => {
    const request = purchaseRequest(form({ lines: [line({ quantity: "1,5", unitCost: "12,5" })] }));
    expect(request).toEqual({
      supplierName: "Fornecedor Novo",
      issueDate: "2026-12-15",
      dueDate: "2027-01-15",
      installments: 1,
      items: [{ productId: "prod-1", quantity: 1.5, unitCost: 12.5 }],
    });
    expect(purchaseRequest(form({ supplierId: "sup-1", documentNumber: " 4512 ", installments: "3" }))).toMatchObject({ supplierId: "sup-1", documentNumber: "4512", installments: 3 });
    expect(purchaseRequest(form({ supplierId: "sup-1" }))).not.toHaveProperty("supplierName");
  });
});

