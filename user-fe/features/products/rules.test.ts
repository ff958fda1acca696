import { describe, expect, it } from "vitest";
import type { Product } from "@/shared/records";
import { attributeValuesToMap, mapToAttributeValues, missingRequiredAttributes } from "./attribute-values";
import { formatQuantity, isLowStock, knownCost, lacksNcm, stockLabel } from "./rules";
import type { ProductAttribute } from "@/shared/records";

type Stocked = Pick<Product, "type" | "trackingType" | "stock" | "minStock">;
const goods = (over: Partial<Stocked>): Stocked => ({ type: "product", trackingType: "aggregate", stock: 5, minStock: 10, ...over });

describe("stock rules", () => {
  it.each<[string, Stocked, boolean, string]>([
    ["below the minimum", goods({ stock: 3 }), true, "3"],
    ["at the minimum", goods({ stock: 10 }), true, "10"],
    ["above the minimum", goods({ stock: 11 }), false, "11"],
    ["minimum 0, however low", goods({ stock: -4, minStock: 0 }), false, "-4"],
    ["serialized shows its count", goods({ trackingType: "serialized", stock: 2 }), true, "2"],
    ["weighed goods", goods({ stock: 6.75, minStock: 2 }), false, "6,75"],
    ["untracked", goods({ trackingType: "none", stock: 0 }), false, "—"],
    ["a service", goods({ type: "service", stock: 0 }), false, "—"],
  ])("%s", (_name, product, low, label) => {
    expect(isLowStock(product)).toBe(low);
    expect(stockLabel(product)).toBe(label);
  });

  it.each([
    [2, "2"],
    [1.5, "1,5"],
    [1000, "1000"],
    [0.001, "0,001"],
  ])("formatQuantity(%s) = %s", (value, text) => expect(formatQuantity(value)).toBe(text));

  it.each<[string, { type: Product["type"]; ncm?: string | null }, boolean]>([
    ["goods with NCM", { type: "product", ncm: "09012100" }, false],
    ["goods with a blank NCM", { type: "product", ncm: "  " }, true],
    ["goods without NCM", { type: "product" }, true],
    ["a service never needs one", { type: "service", ncm: "" }, false],
  ])("lacksNcm: %s", (_name, product, lacks) => expect(lacksNcm(product)).toBe(lacks));

  it.each([
    [12.5, 12.5],
    [null, null],
    [undefined, null],
    ["12", null],
    [Number.NaN, null],
  ])("knownCost(%s)", (cost, expected) => expect(knownCost({ cost })).toBe(expected));
});

const attribute = (id: string, type: ProductAttribute["type"], required: boolean): ProductAttribute => ({
  id,
  name: id.toUpperCase(),
  type,
  scope: "global",
  required,
});

describe("custom property values", () => {
  const attributes = [
    attribute("imei", "text", true),
    attribute("weight", "number", false),
    attribute("new", "boolean", true),
    attribute("gift", "boolean", false),
  ];

  it.each<[string, Record<string, string>, { attributeId: string; value: string }[]]>([
    ["keeps present texts in list order", { new: "true", gift: "false", imei: "3569" }, [{ attributeId: "imei", value: "3569" }, { attributeId: "new", value: "true" }, { attributeId: "gift", value: "false" }]],
    ["leaves out an empty number", { imei: "1", weight: "", new: "true" }, [{ attributeId: "imei", value: "1" }, { attributeId: "new", value: "true" }]],
    ["drops texts of attributes not in the list", { other: "x", weight: "2,5", new: "true" }, [{ attributeId: "weight", value: "2,5" }, { attributeId: "new", value: "true" }]],
    ["answers no for a required yes/no never touched, nothing for an optional one", { imei: "1" }, [{ attributeId: "imei", value: "1" }, { attributeId: "new", value: "false" }]],
  ])("mapToAttributeValues %s", (_name, map, values) => expect(mapToAttributeValues(attributes, map)).toEqual(values));

  it.each<[string, Record<string, string>, string | null]>([
    ["a required yes/no never touched counts as no", { imei: "1" }, null],
    ["ticked and unticked again it holds false and counts", { imei: "1", new: "false" }, null],
    ["a required text never filled is missing", { weight: "" }, "Campos obrigatórios: IMEI"],
    ["an empty text is missing", { imei: "", new: "true" }, "Campos obrigatórios: IMEI"],
  ])("missingRequiredAttributes: %s", (_name, map, message) => expect(missingRequiredAttributes(attributes, map)).toBe(message));

  it("attributeValuesToMap turns a null value into an empty text", () => {
    expect(attributeValuesToMap([{ attributeId: "a", value: "x" }, { attributeId: "b", value: null }])).toEqual({ a: "x", b: "" });
  });
});
