import { describe, expect, it } from "vitest";
import type { Product, ProductAttribute } from "@/shared/records";
import { emptyLine, entryError, entryRequest, pickRefusal, resizeUnits, withProduct, withQuantity, type ManualEntryLine } from "./manual-entry-rules";
import { movementCost, movementOrigin, movementQuantity } from "./movement-rules";

describe("movement quantity", () => {
  it.each<[string, "entrada" | "saida" | "ajuste", number, string, "up" | "down"]>([
    ["an entry", "entrada", 3, "+3", "up"],
    ["an exit", "saida", 3, "3", "down"],
    ["an adjustment that raised the stock", "ajuste", 2, "+2", "up"],
    ["an adjustment that lowered it", "ajuste", -2, "-2", "down"],
    ["an adjustment of nothing", "ajuste", 0, "0", "down"],
    ["a weighed entry", "entrada", 1.5, "+1,5", "up"],
  ])("%s", (_name, type, quantity, text, tone) => {
    expect(movementQuantity({ type, quantity })).toEqual({ text, tone });
  });

  it("shows a dash for an unknown cost and the reason before the supplier", () => {
    expect([movementCost({ cost: 0 }), movementCost({ cost: null }), movementCost({ cost: 2.5 }).replace(/\s/g, " ")]).toEqual(["—", "—", "R$ 2,50"]);
    expect([movementOrigin({ reason: "Doação", supplier: "Atacado" }), movementOrigin({ reason: "", supplier: "Atacado" }), movementOrigin({})]).toEqual(["Doação", "Atacado", "—"]);
  });
});

const product = (extra: Partial<Product> = {}) => ({ id: "p1", name: "Celular X", trackingType: "aggregate", cost: 10, ...extra }) as Product;
const imei = { id: "a1", name: "IMEI", type: "text", scope: "global", required: true, capturePoint: "INVENTORY_ENTRY" } as ProductAttribute;
const color = { id: "a2", name: "Cor", type: "text", scope: "global", required: false, capturePoint: "INVENTORY_ENTRY" } as ProductAttribute;
const serializedLine = (quantity: number, units: Record<string, string>[]): ManualEntryLine => ({
  ...withProduct(emptyLine(1), product({ trackingType: "serialized" }), [imei, color]),
  quantity,
  units,
});

describe("unit maps when the quantity changes", () => {
  it.each<[string, Record<string, string>[], number, Record<string, string>[]]>([
    ["raising 2 to 3 keeps both IMEIs and adds an empty unit", [{ a1: "111" }, { a1: "222" }], 3, [{ a1: "111" }, { a1: "222" }, {}]],
    ["lowering to 1 keeps the first", [{ a1: "111" }, { a1: "222" }], 1, [{ a1: "111" }]],
    ["a quantity being typed (0) leaves no unit", [{ a1: "111" }], 0, []],
  ])("%s", (_name, units, quantity, expected) => {
    expect(resizeUnits(units, quantity)).toEqual(expected);
    expect(withQuantity(serializedLine(units.length, units), quantity).units).toEqual(expected);
  });

  it("an aggregate line keeps no units", () => {
    expect(withQuantity(withProduct(emptyLine(1), product(), []), 4).units).toEqual([]);
  });

  it("a picked product brings its cost (0 when not a number) and one empty map per unit", () => {
    const line = withProduct(withQuantity(emptyLine(1), 2), product({ trackingType: "serialized", cost: null as unknown as number }), [imei]);
    expect([line.cost, line.units]).toEqual([0, [{}, {}]]);
  });
});

describe("picking a product for a line", () => {
  const lines = [{ ...emptyLine(1), productId: "p1" }, emptyLine(2)];
  it.each<[string, number, Product, string | null]>([
    ["one that another line holds", 2, product(), "Produto já adicionado em outra linha."],
    ["one without stock control", 2, product({ id: "p9", name: "Frete", trackingType: "none" }), '"Frete" não controla estoque.'],
    ["the same line's own product again", 1, product(), null],
  ])("%s", (_name, lineNumber, picked, refusal) => {
    expect(pickRefusal(lines, lineNumber, picked)).toBe(refusal);
  });
});

describe("the ordered checks of a confirmation", () => {
  const ok = (id: string, extra: Partial<ManualEntryLine> = {}): ManualEntryLine => ({ ...emptyLine(1), productId: id, productName: id, ...extra });
  it.each<[string, ManualEntryLine[], string | null]>([
    ["a line without a product comes first", [ok("a", { cost: -1 }), emptyLine(2)], "Selecione um produto em todos os itens."],
    ["then a quantity that is not a whole number", [ok("a", { quantity: 1.5, cost: -1 })], "Quantidade deve ser inteiro maior ou igual a 1."],
    ["then a zero quantity", [ok("a", { quantity: 0 })], "Quantidade deve ser inteiro maior ou igual a 1."],
    ["then a cost the field refused, as no number", [ok("a", { cost: Number.NaN }), ok("a")], "Informe o valor em números, como 1.234,56."],
    ["then a negative cost", [ok("a", { cost: -1 }), ok("a")], "Custo não pode ser negativo."],
    ["then a quantity past the largest whole quantity", [ok("a", { quantity: 999_999_999_999 })], "Quantidade acima do máximo de 999.999."],
    ["then a cost past the largest amount", [ok("a", { cost: 1e12 })], "Valor acima do máximo de R$ 999.999.999,99."],
    ["then a line total past the largest amount", [ok("a", { quantity: 999_999, cost: 999_999.99 })], "O total da linha passa de R$ 999.999.999,99."],
    ["then an entry total past the largest amount", [ok("a", { quantity: 2, cost: 300_000_000 }), ok("b", { quantity: 2, cost: 300_000_000 })], "O total passa de R$ 999.999.999,99."],
    ["then a product on an earlier line", [ok("a"), ok("a")], "Produto duplicado na lista."],
    ["then a required property of a unit", [serializedLine(2, [{ a1: "111" }, { a2: "preto" }])], "Celular X — unidade 2: Campos obrigatórios: IMEI"],
    ["then a unit's number property the reader refuses", [{ ...serializedLine(1, [{ a1: "111", weight: "3,2,5" }]), attributes: [...serializedLine(1, []).attributes, { id: "weight", name: "Peso", type: "number", scope: "global", required: false } as ManualEntryLine["attributes"][number]] }], "Celular X — unidade 1: Peso: Informe a quantidade em números, como 2 ou 1,5."],
    ["a complete entry passes", [ok("a"), serializedLine(1, [{ a1: "111" }])], null],
  ])("%s", (_name, lines, message) => {
    expect(entryError(lines)).toBe(message);
  });
});

describe("the entry's request", () => {
  const lines = [serializedLine(2, [{ a1: "111", a2: "" }, { a1: "222" }]), { ...emptyLine(2), productId: "p2", productName: "Cabo", quantity: 3, cost: 4.5 }];
  it("online leaves out empty texts and unit ids", () => {
    const request = entryRequest({ date: "2026-12-15", reason: " ", notes: "caixa 3" }, lines, null);
    expect(request).toEqual({
      date: new Date(2026, 11, 15).toISOString(),
      type: "entrada",
      notes: "caixa 3",
      items: [
        { productId: "p1", quantity: 2, cost: 10, unitItems: [{ attributeValues: [{ attributeId: "a1", value: "111" }] }, { attributeValues: [{ attributeId: "a1", value: "222" }] }] },
        { productId: "p2", quantity: 3, cost: 4.5 },
      ],
    });
    expect("reason" in request).toBe(false);
  });

  it("offline sends null texts and a new id for each unit", () => {
    let n = 0;
    const request = entryRequest({ date: "2026-12-15", reason: "", notes: "" }, lines, { newId: () => `u${++n}` });
    expect([request.reason, request.notes]).toEqual([null, null]);
    expect(request.items[0]!.unitItems!.map((unit) => unit.id)).toEqual(["u1", "u2"]);
  });
});
