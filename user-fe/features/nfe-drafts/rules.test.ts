import { describe, expect, test } from "vitest";
import type { NfeDraftChange } from "./api";
import { changedText, describeDraftChange } from "./rules";

const change = (fields: Partial<NfeDraftChange>) => ({ action: "edit", field: null, itemLabel: null, before: null, after: null, ...fields });

describe("draft history texts", () => {
  test.each([
    [change({ action: "created" }), "Rascunho montado a partir do pedido"],
    [change({ action: "refresh" }), "Pedido lido de novo no Bling"],
    [change({ action: "nature_changed", before: "Venda de mercadoria", after: "Remessa" }), "Natureza: Venda de mercadoria → Remessa"],
    [change({ action: "restore", field: "quantity", itemLabel: "Item 2 (CHV-006)", before: 9, after: 8.5 }), "Item 2 (CHV-006): Quantidade a faturar voltou à sugestão (8,5)"],
    [change({ action: "restore", field: "cBenef", itemLabel: "Item 1 (PAR-008)", before: "SP123456", after: null }), "Item 1 (PAR-008): cBenef voltou à sugestão (vazio)"],
    [change({ field: "unitPrice", itemLabel: "Item 1 (PAR-008)", before: 0.335, after: 0.3 }), "Item 1 (PAR-008): Preço unitário: 0,335 → 0,3"],
    [change({ field: "freight", before: 0, after: 12.5 }), "Frete: 0 → 12,5"],
    [change({ field: "infCpl", before: null, after: "Pedido 2069" }), "Informações complementares: vazio → Pedido 2069"],
    [change({ field: "natOp", before: "Venda", after: "" }), "Natureza (texto): Venda → vazio"],
    [change({ action: "field_set", field: "xPed", before: "1", after: "2" }), "xPed: 1 → 2"],
  ])("%j reads %s", (entry, text) => {
    expect(describeDraftChange(entry)).toBe(text);
  });
});

describe("what leaving a field saves", () => {
  test.each([
    ["10", 10, null],
    [" 10 ", 10, null],
    ["10,5", 10, "10,5"],
    ["10,5", 10.5, null],
    ["", null, null],
    ["", 3, ""],
    ["5102", "5102", null],
    [" 5405 ", "5102", "5405"],
  ] as const)("typing %j over %j sends %j", (typed, current, sent) => {
    expect(changedText(typed, current)).toBe(sent);
  });
});
