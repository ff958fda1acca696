import { afterEach, describe, expect, it, vi } from "vitest";
import { VEHICLES } from "./fixtures.testing";
import type { CompanySettings, CustomerAsset } from "@/shared/records";
import {
  discountOverLimit,
  extraValuesFromAsset,
  initialQuoteForm,
  lineFromHit,
  quoteInputOf,
  lineTotal,
  quoteTotals,
  recoveredQuoteForm,
  type EditorLine,
} from "./editor-rules";

const asset: CustomerAsset = { id: "a1", identifier: null, description: "Fiorino", attributes: { cor: "Branco" }, notes: null, active: true };

describe("picking an asset fills the extra fields its configuration maps to", () => {
  it.each<[string, { key: string }[], Record<string, string>, Record<string, string>]>([
    [
      "identifier (empty when null), description and a field; the others stay",
      [{ key: "placa" }, { key: "modelo" }, { key: "cor" }, { key: "km" }],
      { km: "12000", placa: "OLD" },
      { km: "12000", placa: "", modelo: "Fiorino", cor: "Branco" },
    ],
    ["a configured field the asset lacks becomes empty", [{ key: "ano" }], { ano: "2019" }, { ano: "" }],
    ["a store without matching extra fields changes nothing", [{ key: "km" }], { km: "1" }, { km: "1" }],
  ])("%s", (_name, extraFields, current, expected) => {
    expect(extraValuesFromAsset(current, asset, VEHICLES, extraFields)).toEqual(expected);
  });
});

const line = (fields: Partial<EditorLine>): EditorLine => ({ uid: "x", description: "Item", details: "", quantity: 1, unitPrice: 0, kind: "part", ...fields });

describe("totals and the seller's discount limit", () => {
  const lines = [line({ quantity: 3, unitPrice: 33.33, kind: "part" }), line({ quantity: 1.5, unitPrice: 10.01, kind: "service" })];

  it("sums in centavos, splits labour from parts and never goes below zero", () => {
    expect(quoteTotals(lines, 10)).toEqual({ subtotal: 115.01, total: 105.01, labour: 15.02, parts: 99.99, problem: null });
    expect(quoteTotals(lines, 200).total).toBe(0);
  });

  // Without the bound the line is 99.999.999.999,99 × 100000 = 10^16 reais, whose centavos are
  // no safe integer: the editor was replaced by the error screen.
  it.each<[string, EditorLine[], number, string]>([
    ["99.999.999.999,99 × 100000", [line({ quantity: 100_000, unitPrice: 99_999_999_999.99 })], 0, "Valor acima do máximo de R$ 999.999.999,99."],
    ["a line past the largest amount", [line({ quantity: 100_000, unitPrice: 999_999_999.99 })], 0, "O total da linha passa de R$ 999.999.999,99."],
    ["a unit price past the largest amount", [line({ quantity: 1, unitPrice: 1e12 })], 0, "Valor acima do máximo de R$ 999.999.999,99."],
    ["a quantity past the largest quantity", [line({ quantity: 999_999_999_999, unitPrice: 0 })], 0, "Quantidade acima do máximo de 999.999,999."],
    ["lines whose sum passes it", [line({ quantity: 2, unitPrice: 300_000_000 }), line({ quantity: 2, unitPrice: 300_000_000 })], 0, "O total passa de R$ 999.999.999,99."],
    ["a discount past it", [line({ quantity: 1, unitPrice: 10 })], 1e12, "Valor acima do máximo de R$ 999.999.999,99."],
  ])("%s is refused without throwing", (_name, bounded, discount, problem) => {
    const totals = quoteTotals(bounded, discount);
    expect(totals.problem).toBe(problem);
    expect(Number.isFinite(totals.total)).toBe(true);
    expect(() => bounded.map(lineTotal)).not.toThrow();
  });

  const limit = { name: "Carla Dias", maxDiscountPercent: 10 };
  it.each([
    ["exactly the limit is allowed", false, limit, 10, false],
    ["a centavo above the limit", false, limit, 10.01, true],
    ["an admin or manager is never over", true, limit, 50, false],
    ["a seller without limit", false, null, 50, false],
  ])("%s", (_name, isAdminOrManager, sellerLimit, discount, over) => {
    expect(discountOverLimit({ isAdminOrManager, limit: sellerLimit, subtotal: 100, discount })).toBe(over);
  });
});

describe("the QuoteInput the editor sends", () => {
  const company = { quoteExtraFields: [{ key: "placa", label: "Placa" }, { key: "km", label: "KM" }], quoteValidityDays: 15 } as CompanySettings;

  it("trims service details, drops empty ones and those of parts, omits a missing product and credits the user", () => {
    const form = {
      ...initialQuoteForm(company),
      lines: [
        line({ productId: "p1", kind: "service", details: "  porta esquerda " }),
        line({ productId: "p2", kind: "service", details: "   " }),
        line({ kind: "part", details: "não vai" }),
      ],
      deliveryTime: " 5 dias ",
      extraValues: { placa: "ABC1D23" },
    };
    const input = quoteInputOf(form, company, "user-1");
    expect(input.items).toEqual([
      { productId: "p1", description: "Item", details: "porta esquerda", quantity: 1, unitPrice: 0, kind: "service" },
      { productId: "p2", description: "Item", quantity: 1, unitPrice: 0, kind: "service" },
      { description: "Item", quantity: 1, unitPrice: 0, kind: "part" },
    ]);
    expect(input).toMatchObject({ customerId: null, assetId: null, sellerUserId: "user-1", deliveryTime: "5 dias" });
    expect(input.extraFields).toEqual([{ key: "placa", label: "Placa", value: "ABC1D23" }, { key: "km", label: "KM", value: "" }]);
  });

  it("a chosen item with quantity 0 enters with quantity 1, a blank name enters nothing", () => {
    const hit = { key: "p", productId: "p", name: "Pintura", kind: "service" as const, price: 0, stock: null };
    expect(lineFromHit(hit, 0, 0)).toMatchObject({ quantity: 1, unitPrice: 0, productId: "p", kind: "service" });
    expect(lineFromHit({ ...hit, name: "  " }, 1, 1)).toBeNull();
    // A refused quantity or price stays in the add row: it never becomes a line.
    for (const [quantity, unitPrice] of [[Number.NaN, 10], [1, Number.NaN], [1_000_000, 10], [0.0005, 10], [1, 1_000_000_000], [1, 12.345]]) {
      expect([quantity, unitPrice, lineFromHit(hit, quantity!, unitPrice!)]).toEqual([quantity, unitPrice, null]);
    }
  });

  it("a recovered draft keeps the current validity when it has none and gives its lines fresh keys", () => {
    const current = initialQuoteForm(company);
    const recovered = recoveredQuoteForm(current, { ...current, validUntil: "", notes: "do rascunho", lines: [line({ uid: "l1" })] });
    expect(recovered.validUntil).toBe(current.validUntil);
    expect(recovered.notes).toBe("do rascunho");
    expect(recovered.lines[0]!.uid).not.toBe("l1");
  });
});

describe("a new quote is valid from the shop's day, whatever zone the computer is on", () => {
  const zone = process.env.TZ;
  afterEach(() => {
    process.env.TZ = zone;
    vi.useRealTimers();
  });

  const company = { quoteValidityDays: 15 } as CompanySettings;
  it.each([
    // 08:30 in São Paulo is already the next day at UTC+14.
    ["Pacific/Kiritimati", "2026-03-01T11:30:00Z", "2026-03-16"],
    // 02:30 in São Paulo is still the day before at UTC-11.
    ["Pacific/Pago_Pago", "2026-03-01T05:30:00Z", "2026-03-16"],
    // 23:30 in São Paulo on the last day of the year is already January in UTC.
    ["UTC", "2027-01-01T02:30:00Z", "2027-01-15"],
  ])("on %s at %s it runs to %s", (computerZone, instant, validUntil) => {
    process.env.TZ = computerZone;
    vi.useFakeTimers({ now: new Date(instant) });
    expect(initialQuoteForm(company).validUntil).toBe(validUntil);
  });
});
