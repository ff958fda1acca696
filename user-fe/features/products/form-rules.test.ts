import { describe, expect, it } from "vitest";
import { BOUND_TEXTS } from "@/shared/format";
import type { Product, ProductAttribute } from "@/shared/records";
import { createProductBody, updateProductBody, type BodyContext } from "./form-bodies";
import { FORM_TEXTS as T } from "./form-texts";
import { formValuesFromProduct, NEW_PRODUCT_DEFAULTS, productFormSchema, type ProductFormOptions, type ProductFormValues } from "./form-rules";

const color: ProductAttribute = { id: "attr-color", name: "Cor", type: "text", scope: "global", required: false };
const context: BodyContext = { attributes: [color], attributeValues: { "attr-color": "Azul", "attr-gone": "x" }, sendsCost: true };
const filled = (over: Partial<ProductFormValues>): ProductFormValues => ({
  ...NEW_PRODUCT_DEFAULTS,
  name: "Cabo USB",
  sku: "CAB-1",
  category: "Acessórios",
  cost: 4,
  price: 10,
  stock: 7,
  minStock: 2,
  ...over,
});

const GOODS_TAX = { ncm: "33049910", cfop: "5102", cst: "00", origin: 0, csosn: "102", icmsAliquot: 12, pisAliquot: 0.65, cofinsAliquot: 3 };

describe("creation body by type", () => {
  it.each<[string, Partial<ProductFormValues>, Record<string, unknown>, string[]]>([
    [
      "a service",
      { type: "service", sku: "ignored", serviceCode: " 140101 ", issRate: 2.9, cTribMun: "", nbs: "115023000" },
      { type: "service", sku: "", trackingType: "aggregate", price: 10, serviceCode: "140101", issRate: 2.9, cTribMun: null, nbs: "115023000" },
      ["stock", "minStock", "ncm", "cfop", "cst", "origin", "csosn", "icmsAliquot", "barcode"],
    ],
    [
      "a service \"a combinar\"",
      { type: "service", priceOnRequest: true, price: 55 },
      { type: "service", price: 0, serviceCode: null, issRate: null, cTribMun: null, nbs: null },
      ["stock", "ncm"],
    ],
    [
      "goods counted as one number",
      { barcode: "7890001", trackingType: "aggregate" },
      { type: "product", sku: "CAB-1", stock: 7, minStock: 2, barcode: "7890001", trackingType: "aggregate", price: 10, ...GOODS_TAX },
      ["serviceCode", "issRate", "cTribMun", "nbs"],
    ],
    [
      "goods without stock control, whatever was typed",
      { trackingType: "none", stock: 40, minStock: 9 },
      { type: "product", stock: 0, minStock: 0, trackingType: "none" },
      ["serviceCode"],
    ],
    [
      "goods with empty figures",
      { stock: undefined, minStock: undefined, cst: "", icmsAliquot: undefined, pisAliquot: undefined, cofinsAliquot: undefined, price: undefined },
      { stock: 0, minStock: 0, cst: "00", icmsAliquot: 0, pisAliquot: 0, cofinsAliquot: 0, price: 0 },
      [],
    ],
  ])("%s", (_name, over, expected, absent) => {
    const body = createProductBody(filled(over), context);
    expect(body).toMatchObject({ name: "Cabo USB", category: "Acessórios", cost: 4, unit: "UN", active: true, ...expected });
    expect(body.customProperties).toEqual([{ attributeId: "attr-color", value: "Azul" }]);
    for (const key of absent) expect(body).not.toHaveProperty(key);
  });

  it.each<[string, Partial<ProductFormValues>, number | null]>([
    ["warranty off sends null months", { warrantyAvailable: false, warrantyMonths: 6 }, null],
    ["warranty on sends the months", { warrantyAvailable: true, warrantyMonths: 6 }, 6],
  ])("%s", (_name, over, months) => expect(createProductBody(filled(over), context).warrantyMonths).toBe(months));

  it("leaves the cost out for a user without view_cost", () => {
    expect(createProductBody(filled({ cost: undefined }), { ...context, sendsCost: false })).not.toHaveProperty("cost");
  });
});

const CREATE: ProductFormOptions = { mode: "create", asksCost: true };
const EDIT: ProductFormOptions = { mode: "edit", asksCost: true };

function messages(values: ProductFormValues, options: ProductFormOptions): Record<string, string> {
  const result = productFormSchema(options).safeParse(values);
  if (result.success) return {};
  return Object.fromEntries(result.error.issues.map((issue) => [issue.path.join("."), issue.message]));
}

describe("form validation", () => {
  it.each<[string, Partial<ProductFormValues>, ProductFormOptions, Record<string, string>]>([
    ["the default tax profile passes", {}, CREATE, {}],
    ["an NCM of 7 characters", { ncm: "3304991" }, CREATE, { ncm: T.ncmInvalid }],
    ["an NCM of 8 characters passes even with letters", { ncm: "ABCD1234" }, CREATE, {}],
    ["a CFOP of 3 characters", { cfop: "510" }, CREATE, { cfop: T.cfopInvalid }],
    ["a service code of 5 digits", { type: "service", serviceCode: "14010" }, CREATE, { serviceCode: T.serviceCodeInvalid }],
    ["an empty service code", { type: "service", serviceCode: "" }, CREATE, {}],
    ["a municipal code of 2 digits", { type: "service", cTribMun: "01" }, CREATE, { cTribMun: T.cTribMunInvalid }],
    ["an NBS of 8 digits", { type: "service", nbs: "11502300" }, CREATE, { nbs: T.nbsInvalid }],
    ["warranty on with 0 months", { warrantyAvailable: true, warrantyMonths: 0 }, CREATE, { warrantyMonths: T.warrantyMonthsRequired }],
    ["warranty on with no months", { warrantyAvailable: true, warrantyMonths: undefined }, CREATE, { warrantyMonths: T.warrantyMonthsRequired }],
    ["warranty off with no months", { warrantyAvailable: false, warrantyMonths: undefined }, CREATE, {}],
    ["goods without a SKU on creation", { sku: "  " }, CREATE, { sku: T.skuRequired }],
    ["a service without a SKU on creation", { type: "service", sku: "" }, CREATE, {}],
    ["a service without a SKU on the product page", { type: "service", sku: "" }, EDIT, { sku: T.skuRequired }],
    ["a name of 121 characters", { name: "ç".repeat(121) }, CREATE, { name: "Nome: no máximo 120 caracteres." }],
    ["a name with a line break", { name: "Cabo\r\nUSB" }, CREATE, { name: "Nome: não use quebras de linha nem caracteres de controle." }],
    ["a name that is one zero-width space", { name: "\u200b" }, CREATE, { name: "Nome: não use quebras de linha nem caracteres de controle." }],
    ["no name, no category, no unit", { name: "", category: "", unit: "" }, CREATE, { name: T.nameRequired, category: T.categoryRequired, unit: T.unitRequired }],
    [
      "every message at once on an untouched service form",
      { type: "service", name: "", category: "", cost: undefined, price: undefined, serviceCode: "1" },
      CREATE,
      { name: T.nameRequired, category: T.categoryRequired, cost: T.costRequired, price: T.priceRequired, serviceCode: T.serviceCodeInvalid },
    ],
    ["no price", { price: undefined }, CREATE, { price: T.priceRequired }],
    ["no price on a service \"a combinar\"", { type: "service", price: undefined, priceOnRequest: true }, CREATE, {}],
    ["no cost", { cost: undefined }, CREATE, { cost: T.costRequired }],
    ["no cost without view_cost", { cost: undefined }, { mode: "edit", asksCost: false }, {}],
    ["a negative stock", { stock: -1 }, CREATE, { stock: T.notNegative }],
    ["an initial stock of 1e20", { stock: 1e20 }, CREATE, { stock: BOUND_TEXTS.quantityTooLarge }],
    ["a minimum stock of 999999999999", { minStock: 999_999_999_999 }, CREATE, { minStock: BOUND_TEXTS.quantityTooLarge }],
    ["a price past the largest amount", { price: 99_999_999_999.99 }, CREATE, { price: BOUND_TEXTS.amountTooLarge }],
    ["a cost with three decimals", { cost: 1.234 }, CREATE, { cost: BOUND_TEXTS.amountDecimals }],
    ["a warranty of 1,5 months", { warrantyAvailable: true, warrantyMonths: 1.5 }, CREATE, { warrantyMonths: BOUND_TEXTS.notWhole }],
    ["an ISS rate above 100", { type: "service", issRate: 101 }, CREATE, { issRate: T.percentRange }],
  ])("%s", (_name, over, options, expected) => expect(messages(filled(over), options)).toEqual(expected));
});

const loaded: Product = {
  id: "prod-1",
  name: "Cabo USB",
  sku: "CAB-1",
  barcode: "",
  description: "",
  type: "product",
  trackingType: "aggregate",
  price: 10,
  cost: 4,
  stock: 7,
  minStock: 2,
  active: true,
  category: "Acessórios",
  unit: "UN",
  ncm: "33049910",
  cfop: "5102",
  cst: "00",
  origin: 0,
  csosn: "",
  icmsAliquot: 12,
  pisAliquot: 0.65,
  cofinsAliquot: 3,
  serviceCode: null,
  issRate: null,
  cTribMun: null,
  nbs: null,
  warrantyAvailable: false,
  warrantyMonths: null,
  images: [],
  customProperties: [],
};

describe("update body", () => {
  it("sends no stock figure the user did not change, and never the tracking type", () => {
    const body = updateProductBody({ ...formValuesFromProduct(loaded), name: "Cabo USB-C" }, loaded, context);
    expect(body).toMatchObject({ name: "Cabo USB-C", csosn: "102", origin: 0 });
    expect(body).not.toHaveProperty("stock");
    expect(body).not.toHaveProperty("minStock");
    expect(body).not.toHaveProperty("trackingType");
  });

  it("sends the stock figures the user changed", () => {
    const body = updateProductBody({ ...formValuesFromProduct(loaded), stock: 9 }, loaded, context);
    expect(body.stock).toBe(9);
    expect(body).not.toHaveProperty("minStock");
  });

  it("sends no stock for a product that does not track it", () => {
    const untracked = { ...loaded, trackingType: "none" as const };
    expect(updateProductBody({ ...formValuesFromProduct(untracked), stock: 3 }, untracked, context)).not.toHaveProperty("stock");
  });

  it("leaves the cost out without view_cost", () => {
    const hidden = { ...loaded, cost: undefined };
    expect(updateProductBody(formValuesFromProduct(hidden), hidden, { ...context, sendsCost: false })).not.toHaveProperty("cost");
  });

  it("reopens a service stored at 0 with \"Valor a combinar\" ticked", () => {
    const service: Product = { ...loaded, type: "service", sku: "SRV", price: 0 };
    const values = formValuesFromProduct(service);
    expect(values.priceOnRequest).toBe(true);
    expect(updateProductBody(values, service, context)).toMatchObject({ price: 0, serviceCode: null, issRate: null });
  });
});
