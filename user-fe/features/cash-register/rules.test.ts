import { describe, expect, test } from "vitest";
import { buildCloseRequest, cashSessionLabel, closeCountOrder, differenceTone, discountSaleLabel, movementError } from "./rules";
import { newIdempotencyKey } from "@/shared/api";
import { CASH_TEXTS } from "./texts";

const line = (method: string, expected: number) => ({ method, sales: expected, expected, counted: null, difference: null });

describe("cash register rules", () => {
  test("the close count lists the methods with something expected first, each group in counter order", () => {
    expect(closeCountOrder([line("credito", 30), line("pix", 80), line("dinheiro", 0)])).toEqual([
      "pix",
      "credito",
      "dinheiro",
      "debito",
      "credito_parcelado",
    ]);
    expect(closeCountOrder(null)).toEqual(["dinheiro", "pix", "debito", "credito", "credito_parcelado"]);
  });

  test.each([
    [null, "open"],
    [-0.004, "neutral"],
    [0.004, "neutral"],
    [-0.01, "negative"],
    [0.01, "positive"],
  ] as const)("a difference of %s is %s", (value, tone) => {
    expect(differenceTone(value)).toBe(tone);
  });

  test("only methods counted above 0 are sent; blank notes are left out", () => {
    expect(buildCloseRequest({ dinheiro: 150, pix: 0 }, 100, "  ")).toEqual({
      counts: [{ method: "dinheiro", countedAmount: 150 }],
      closingChange: 100,
    });
    expect(buildCloseRequest({}, 0, " conferido ").notes).toBe("conferido");
  });

  test.each([
    ["sangria", 0, "depósito", CASH_TEXTS.amountRequired],
    ["sangria", 50, " ", CASH_TEXTS.reasonRequired],
    ["suprimento", 50, "", null],
    ["suprimento", 1_000_000_000, "", "Valor acima do máximo de R$ 999.999.999,99."],
    ["sangria", 10.005, "depósito", "Use no máximo 2 casas decimais."],
  ] as const)("a %s of %s with note %j: %s", (kind, amount, note, error) => {
    expect(movementError(kind, amount, note)).toBe(error);
  });

  test("labels and keys", () => {
    expect(cashSessionLabel(12)).toBe("Caixa 12");
    expect(cashSessionLabel(null)).toBe("Caixa deste computador");
    expect(newIdempotencyKey()).not.toBe(newIdempotencyKey());
  });

  test.each([
    ["with an NFC-e: its number", { saleId: "01a27d2b-9c3e-7f10-8a4b-5c6d7e8f9a0b", nfceNumber: 1234 }, "NFC-e 000001234"],
    ["without: the receipt's number", { saleId: "01a27d2b-9c3e-7f10-8a4b-5c6d7e8f9a0b", nfceNumber: null }, "#7E8F9A0B"],
  ])("a discounted sale %s", (_case, entry, expected) => {
    expect(discountSaleLabel(entry)).toBe(expected);
  });
});
