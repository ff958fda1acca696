import { describe, expect, it } from "vitest";
import { chooseProduct, confirmPayload, confirmRefusal, formatAccessKey, initialDecisions, itemBadge, payableRows, toggleSkip } from "./nfe-rules";
import type { NfeImport, NfeImportItem, NfeItemDecision } from "./records";

const item = (itemNumber: number, extra: Partial<NfeImportItem> = {}): NfeImportItem => ({
  id: `k-${itemNumber}`, itemNumber, description: "Item", supplierCode: "C", ean: "", ncm: "", cfop: "", quantity: 1, unit: "UN",
  unitPrice: 1, unitCost: 1, totalCost: 1, mappingStatus: "novo", linkedProductId: null, linkedProductName: null, matchedBy: null, ...extra,
});
const byEan = item(1, { mappingStatus: "vinculado", linkedProductId: "p1", linkedProductName: "Café", matchedBy: "ean" });
const nfe = (items: NfeImportItem[], extra: Partial<NfeImport> = {}): NfeImport => ({
  nfNumber: "10", series: "1", accessKey: "3526".repeat(11), homologation: false, supplier: "S", supplierId: null, supplierCnpj: "", issueDate: "2026-12-10",
  entryDate: "2026-12-15", totalValue: 99.9, items, installments: [], ...extra,
});

describe("the XML badge precedence", () => {
  it.each<[string, NfeImportItem, NfeItemDecision | undefined, string]>([
    ["skipped wins over a chosen product", byEan, { productId: "p1", skip: true }, "Não entra no estoque"],
    ["the proposed product keeps how it was linked", byEan, { productId: "p1", skip: false }, "Vinculado pelo EAN"],
    ["by the supplier's code", { ...byEan, matchedBy: "codigo_fornecedor" }, { productId: "p1", skip: false }, "Vinculado pelo código do fornecedor"],
    ["another product replacing the proposal", byEan, { productId: "p2", skip: false }, "Vinculado"],
    ["a product chosen for a doubtful item", item(2, { mappingStatus: "revisar" }), { productId: "p2", skip: false }, "Vinculado"],
    ["a doubtful item without a choice", item(2, { mappingStatus: "revisar" }), { skip: false }, "Revisar"],
    ["a new item", item(3), { skip: false }, "Escolha o produto"],
  ])("%s", (_name, nfeItem, decision, label) => {
    expect(itemBadge(nfeItem, decision).label).toBe(label);
  });
});

describe("confirming", () => {
  it("proposes the linked products and nothing else, never skipped", () => {
    expect(initialDecisions(nfe([byEan, item(2, { mappingStatus: "revisar", linkedProductId: "p9" })]))).toEqual({ 1: { productId: "p1", productName: "Café", skip: false }, 2: { skip: false } });
  });

  it.each<[string, NfeImportItem[], (decisions: Record<number, NfeItemDecision>) => void, string, string | null]>([
    ["all linked goes as it is", [byEan], () => {}, "2026-12-15", null],
    ["undecided items are counted", [byEan, item(2), item(3)], () => {}, "2026-12-15", 'Escolha o produto ou marque "Não lançar no estoque" em 2 item(ns).'],
    ["every item skipped", [byEan], (d) => void (d[1] = toggleSkip(d[1], true)), "2026-12-15", "Escolha o produto de pelo menos um item da nota."],
    ["an empty entry date", [byEan], () => {}, "", "Informe a data de entrada."],
    ["an entry date before the issue", [byEan], () => {}, "2026-12-09", "A data de entrada não pode ser anterior à emissão."],
    ["the issue day itself", [byEan], () => {}, "2026-12-10", null],
  ])("%s", (_name, items, change, entryDate, refusal) => {
    const invoice = nfe(items);
    const decisions = initialDecisions(invoice);
    change(decisions);
    expect(confirmRefusal(invoice, decisions, entryDate)).toBe(refusal);
  });

  it("ticking skip keeps the product, so unticking brings it back; choosing clears the skip", () => {
    const skipped = toggleSkip({ productId: "p1", productName: "Café", skip: false }, true);
    expect(toggleSkip(skipped, false)).toEqual({ productId: "p1", productName: "Café", skip: false });
    expect(chooseProduct(skipped, { id: "p2", name: "Chá" })).toEqual({ productId: "p2", productName: "Chá", skip: false });
  });

  it("sends one entry per item in order: skipped ones as skip, the others with their product", () => {
    const invoice = nfe([byEan, item(2)]);
    expect(confirmPayload(invoice, { 1: { productId: "p1", skip: false }, 2: { productId: "p2", skip: true } }, "2026-12-15")).toEqual({
      entryDate: "2026-12-15",
      items: [{ itemNumber: 1, productId: "p1" }, { itemNumber: 2, skip: true }],
    });
  });
});

describe("showing the invoice", () => {
  it("groups the access key by four", () => {
    expect(formatAccessKey("35261211444777000161550010000045211102030402")).toBe("3526 1211 4447 7700 0161 5500 1000 0045 2111 0203 0402");
  });

  it("without duplicatas one payable of the total is due on the issue date", () => {
    expect(payableRows(nfe([byEan]))).toEqual([{ number: "1", dueDate: "2026-12-10", amount: 99.9 }]);
    const dups = [{ number: "001", dueDate: "2027-01-09", amount: 50 }];
    expect(payableRows(nfe([byEan], { installments: dups }))).toBe(dups);
  });
});
