import { describe, expect, it } from "vitest";
import { lineOf, quoteOf } from "../page-fixtures.testing";
import type { ConversionPreview, QuoteStatus } from "../records";
import { conversionRequest, headerActions, prefilledCostTexts, quoteProgress, summaryActions, type SummaryActions } from "./rules";

const none: SummaryActions = { send: false, approveOrReject: false, reopen: false, openServiceOrder: false, convertToSale: null, looseItemNote: false };
const catalogue = [lineOf()];
const loose = [lineOf(), lineOf({ id: "i2", productId: null, productName: "Serviço avulso", kind: "service" })];

describe("the quote page's action matrix", () => {
  it.each<[string, QuoteStatus, "catalogue" | "loose" | "unpriced", boolean, Partial<SummaryActions>]>([
    ["draft", "draft", "catalogue", true, { send: true }],
    ["sent", "sent", "catalogue", true, { approveOrReject: true, reopen: true }],
    ["rejected", "rejected", "catalogue", true, { reopen: true }],
    ["expired", "expired", "catalogue", false, { reopen: true }],
    ["converted", "converted", "catalogue", true, {}],
    ["approved, catalogue lines, service orders off", "approved", "catalogue", false, { reopen: true, convertToSale: "primary" }],
    ["approved, catalogue lines, service orders on", "approved", "catalogue", true, { reopen: true, openServiceOrder: true, convertToSale: "secondary" }],
    ["approved, a loose line, service orders on", "approved", "loose", true, { reopen: true, openServiceOrder: true }],
    ["approved, a loose line, service orders off", "approved", "loose", false, { reopen: true, looseItemNote: true }],
    ["approved, prices all still to be agreed, service orders off", "approved", "unpriced", false, { reopen: true }],
    ["approved, prices all still to be agreed, service orders on", "approved", "unpriced", true, { reopen: true, openServiceOrder: true }],
  ])("%s", (_name, status, lines, serviceOrdersOn, expected) => {
    const items = lines === "loose" ? loose : lines === "unpriced" ? [lineOf({ unitPrice: 0 })] : catalogue;
    const quote = quoteOf({ status, items, ...(lines === "unpriced" ? { subtotal: 0, total: 0 } : {}) });
    expect(summaryActions(quote, serviceOrdersOn)).toEqual({ ...none, ...expected });
  });

  it.each<[QuoteStatus, boolean, boolean]>([
    ["draft", true, false],
    ["sent", false, true],
    ["approved", false, true],
    ["converted", false, true],
    ["rejected", false, true],
    ["expired", false, true],
  ])("header of a %s quote: edit %s, share %s", (status, edit, share) => {
    expect(headerActions(status)).toEqual({ edit, share });
  });
});

describe("the quote's progress", () => {
  it.each([
    [quoteOf({ status: "sent" }), ["done", "current", "todo", "todo"], "Virou venda", "Aguardando a resposta do cliente."],
    [quoteOf({ status: "converted", convertedSaleId: "s1" }), ["done", "done", "done", "current"], "Virou venda", "Este orçamento virou uma venda."],
    [quoteOf({ status: "converted", convertedSaleId: null }), ["done", "done", "done", "current"], "Virou OS", "Este orçamento virou uma ordem de serviço."],
  ])("%#", (quote, states, lastLabel, nextStep) => {
    const progress = quoteProgress(quote)!;
    expect(progress.steps.map((step) => step.state)).toEqual(states);
    expect(progress.steps[3].label).toBe(lastLabel);
    expect(progress.nextStep).toContain(nextStep);
  });

  it("rejected and expired quotes show no steps", () => {
    expect(quoteProgress(quoteOf({ status: "rejected" }))).toBeNull();
    expect(quoteProgress(quoteOf({ status: "expired" }))).toBeNull();
  });
});

describe("the conversion request", () => {
  const shortfall = (productId: string, lastKnownCost: number | null) => ({ productId, productName: productId, missing: 3, lastKnownCost });
  const previewOf = (costs: [string, number | null][], canEmitNFCe = true): ConversionPreview => ({
    canEmitNFCe, hasServices: false, shortfalls: costs.map(([id, cost]) => shortfall(id, cost)),
  });
  const request = (preview: ConversionPreview | null, costTexts: Record<string, string>, canEmitNfce = true, supplierText = "", showsCost = true) =>
    conversionRequest({ total: 99.9, method: "cartao", canEmitNfce, preview, costTexts, supplierText, showsCost });

  it.each([
    ["12.5 stays 12.5", 12.5],
    ["3.456 does not become 3456", 3.456],
    ["a thousand and a half", 1234.5],
    ["a whole number", 40],
  ])("a prefilled last known cost round-trips exactly: %s", (_name, cost) => {
    const preview = previewOf([["p1", cost]]);
    expect(request(preview, prefilledCostTexts(preview, true)).stockPurchases[0].unitCost).toBe(cost);
  });

  it.each([
    ["blank", "  ", null],
    ["typed with a comma", "12,50", 12.5],
    ["typed with thousands", "1.234,56", 1234.56],
  ])("a cost %s is sent as %s", (_name, text, unitCost) => {
    expect(request(previewOf([["p1", null]]), { p1: text }).stockPurchases[0].unitCost).toBe(unitCost);
  });

  it("a null or zero last known cost prefills nothing", () => {
    expect(prefilledCostTexts(previewOf([["a", null], ["b", 0]]), true)).toEqual({ a: "", b: "" });
  });

  it("a user without view_cost is shown no cost, even one the server answered, and sends none", () => {
    const preview = previewOf([["p1", 12.5]]);
    expect(prefilledCostTexts(preview, false)).toEqual({ p1: "" });
    expect(request(preview, { p1: "12,50" }, true, "", false).stockPurchases).toEqual([{ productId: "p1", quantity: 3, unitCost: null, supplier: null }]);
  });

  it("one payment of the whole total, the trimmed supplier, and an NFC-e only when both sides allow it", () => {
    const preview = previewOf([["p1", 5]]);
    expect(request(preview, { p1: "5" }, true, "  Distribuidora X ")).toEqual({
      payments: [{ method: "cartao", amount: 99.9 }],
      emitNFCe: true,
      stockPurchases: [{ productId: "p1", quantity: 3, unitCost: 5, supplier: "Distribuidora X" }],
    });
    expect(request(preview, {}, false).emitNFCe).toBe(false);
    expect(request(previewOf([], false), {}, true).emitNFCe).toBe(false);
    expect(request(null, {}, true)).toMatchObject({ emitNFCe: false, stockPurchases: [] });
  });
});
