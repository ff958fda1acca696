// Reading a product body the way the shop's server reads it: each field sent is checked and
// written, each field left out stays as it is (a rename never touches the stock a sale moved
// meanwhile). The tracking type changes here only between counting and not counting; units come
// and go through the conversions (tracking.ts).

import { HttpError } from "../errors.js";
import { checkAmount, checkQuantity } from "../bounds.js";
import { hasPermission } from "../guards.js";
import type { Product } from "../records.js";
import type { Body } from "../fields.js";
import { refuseTakenBarcode } from "./barcode.js";
import { readThousandths } from "../data-import/cells.js";
import { PRODUCT_NAME_MAX, boundedName } from "../text-bounds.js";
import { stopCountingRefusal } from "./tracking.js";
import type { CatalogueState } from "./records.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { catalogue: CatalogueState; products: Product[] };

const UNITS = ["UN", "KG", "LT", "MT", "KT", "PC"] as const;
export const NAME_REQUIRED_MESSAGE = "Informe o nome do produto.";
const SKU_REQUIRED_MESSAGE = "Informe o SKU do produto.";
export const COST_REFUSED_MESSAGE = "Seu usuário não tem permissão para ver ou alterar o custo.";
const TRACKING_BY_CONVERSION_MESSAGE = "O rastreamento por unidade muda pelas ações de conversão.";

const invalid = (message: string) => new HttpError(422, message);
const fieldInvalid = (field: string) => invalid(`Campo ${field} inválido.`);

type Reader<T> = (value: unknown, field: string) => T;

const text: Reader<string> = (value, field) => {
  if (typeof value !== "string") throw fieldInvalid(field);
  return value.trim();
};

const amount: Reader<number> = (value, field) => {
  if (typeof value !== "number" || !Number.isFinite(value) || value < 0) throw fieldInvalid(field);
  return value;
};

const money = (label: string): Reader<number> => (value, field) => checkAmount(amount(value, field), label);
const quantity = (label: string): Reader<number> => (value, field) => checkQuantity(amount(value, field), label);

const percent: Reader<number> = (value, field) => {
  const number = amount(value, field);
  if (number > 100) throw fieldInvalid(field);
  return number;
};

const digitsOrNull = (count: number, message: string): Reader<string | null> => (value, field) => {
  if (value === null) return null;
  const code = text(value, field);
  if (code === "") return null;
  if (!new RegExp(`^\\d{${count}}$`).test(code)) throw invalid(message);
  return code;
};

const lengthOrEmpty = (count: number, message: string): Reader<string> => (value, field) => {
  const code = text(value, field);
  if (code !== "" && code.length !== count) throw invalid(message);
  return code;
};

const percentOrNull: Reader<number | null> = (value, field) => (value === null ? null : percent(value, field));

const monthsOrNull: Reader<number | null> = (value) => {
  if (value === null) return null;
  if (typeof value !== "number" || !Number.isInteger(value) || value < 1) throw invalid("Informe a duração da garantia em meses.");
  return value;
};

const originCode: Reader<number> = (value, field) => {
  if (typeof value !== "number" || !Number.isInteger(value) || value < 0 || value > 8) throw fieldInvalid(field);
  return value;
};

const unitCode: Reader<string> = (value) => {
  if (typeof value !== "string" || !(UNITS as readonly string[]).includes(value)) throw invalid("Unidade inválida.");
  return value;
};

const TOP_FIELDS: { [K in "name" | "sku" | "barcode" | "description" | "category" | "unit" | "ncm" | "cfop" | "csosn" | "price" | "minStock" | "origin"]: Reader<Product[K]> } = {
  name: (value, field) => {
    const name = text(value, field);
    if (name === "") throw invalid(NAME_REQUIRED_MESSAGE);
    return boundedName(name, "Nome", PRODUCT_NAME_MAX);
  },
  sku: text,
  barcode: text,
  description: text,
  category: text,
  unit: unitCode,
  ncm: lengthOrEmpty(8, "NCM inválido."),
  cfop: lengthOrEmpty(4, "CFOP inválido."),
  csosn: lengthOrEmpty(3, "CSOSN inválido."),
  price: money("Preço"),
  minStock: quantity("Estoque mínimo"),
  origin: originCode,
};

// The rest of the record lives in `details`, with the same read-and-check rule.
const DETAIL_FIELDS: Record<string, Reader<unknown>> = {
  cst: text,
  icmsAliquot: percent,
  pisAliquot: percent,
  cofinsAliquot: percent,
  serviceCode: digitsOrNull(6, "Código de tributação nacional: 6 dígitos."),
  issRate: percentOrNull,
  cTribMun: digitsOrNull(3, "Código de tributação municipal: 3 dígitos."),
  nbs: digitsOrNull(9, "NBS: 9 dígitos."),
  warrantyAvailable: (value, field) => {
    if (typeof value !== "boolean") throw fieldInvalid(field);
    return value;
  },
  warrantyMonths: monthsOrNull,
};

type AttributeValue = { attributeId: string; value: string };

function readCustomProperties(ctx: RequestOf<State>, value: unknown): AttributeValue[] {
  if (!Array.isArray(value)) throw fieldInvalid("customProperties");
  const known = new Map(ctx.state.catalogue.attributes.filter((attribute) => attribute.storeId === ctx.store?.id).map((attribute) => [attribute.id, attribute]));
  return value.map((entry: unknown) => {
    const { attributeId, value: typed } = (entry ?? {}) as Body;
    if (typeof attributeId !== "string" || typeof typed !== "string") throw fieldInvalid("customProperties");
    const attribute = known.get(attributeId);
    if (!attribute) throw invalid("Propriedade não encontrada.");
    // A number is kept as typed ("3,250"), once it reads as one: 0 to 999.999,999, three decimals.
    if (attribute.type === "number" && typed.trim() !== "") {
      const read = readThousandths(typed, attribute.name);
      if ("problem" in read) throw invalid(read.problem);
    }
    return { attributeId, value: typed };
  });
}

// A required property of the product's category must be filled when the product is created.
function refuseMissingRequired(ctx: RequestOf<State>, product: Product, values: AttributeValue[]): void {
  const filled = new Set(values.filter((entry) => entry.value !== "").map((entry) => entry.attributeId));
  const missing = ctx.state.catalogue.attributes.filter(
    (attribute) =>
      attribute.storeId === product.storeId &&
      attribute.required &&
      attribute.capturePoint === "PRODUCT_DEFINITION" &&
      (attribute.scope === "global" || attribute.categoryName === product.category) &&
      !filled.has(attribute.id),
  );
  if (missing.length > 0) throw invalid("Campos obrigatórios: " + missing.map((attribute) => attribute.name).join(", "));
}

function applyTracking(product: Product, body: Body, creating: boolean): void {
  if (!("trackingType" in body)) return;
  const next = body.trackingType;
  if (next !== "aggregate" && next !== "serialized" && next !== "none") throw fieldInvalid("trackingType");
  if (creating || next === product.trackingType) {
    product.trackingType = next;
    return;
  }
  if (product.trackingType === "aggregate" && next === "none") {
    const refusal = stopCountingRefusal(product);
    if (refusal) throw refusal;
    product.trackingType = "none";
    return;
  }
  // Counting starts again at zero: the stock is entered through a movement before selling.
  if (product.trackingType === "none" && next === "aggregate") {
    product.trackingType = "aggregate";
    product.stock = 0;
    return;
  }
  throw invalid(TRACKING_BY_CONVERSION_MESSAGE);
}

/**
 * Checks the body and writes every field it carries except the stock figure, which is answered:
 * the stock moves only through a recorded movement (stock-movement.ts), so the product's
 * activity shows the change. Undefined when the body sets no stock.
 */
export function applyProductBody(ctx: RequestOf<State>, product: Product, body: Body, creating: boolean): number | undefined {
  if ("cost" in body && !(ctx.user && hasPermission(ctx.user, ctx.store, "view_cost"))) throw new HttpError(403, COST_REFUSED_MESSAGE);
  if ("type" in body) {
    if (body.type !== "product" && body.type !== "service") throw fieldInvalid("type");
    product.type = body.type;
  }
  for (const [field, read] of Object.entries(TOP_FIELDS) as [keyof typeof TOP_FIELDS, Reader<never>][]) {
    if (field in body) (product as unknown as Record<string, unknown>)[field] = read(body[field], field);
  }
  if ("barcode" in body) refuseTakenBarcode(ctx.state.products, product);
  if ("cost" in body) product.cost = body.cost === null ? null : money("Custo")(body.cost, "cost");
  if ("active" in body) {
    if (typeof body.active !== "boolean") throw fieldInvalid("active");
    product.active = body.active;
  }
  applyTracking(product, body, creating);
  // A service has no stock of its own: stored as counted, with nothing counted.
  if (product.type === "service") product.trackingType = "aggregate";
  if (product.trackingType === "none") {
    product.stock = 0;
    product.minStock = 0;
  }

  const details: Record<string, unknown> = { ...product.details };
  for (const [field, read] of Object.entries(DETAIL_FIELDS)) if (field in body) details[field] = read(body[field], field);
  if (details.warrantyAvailable === true && typeof details.warrantyMonths !== "number") throw invalid("Informe a duração da garantia em meses.");
  if (details.warrantyAvailable !== true && "warrantyAvailable" in body) details.warrantyMonths = null;
  if ("customProperties" in body) details.customProperties = readCustomProperties(ctx, body.customProperties);
  product.details = details;

  if (creating) {
    if (product.type === "product" && product.sku === "") throw invalid(SKU_REQUIRED_MESSAGE);
    refuseMissingRequired(ctx, product, (details.customProperties as AttributeValue[] | undefined) ?? []);
  }
  if (!("stock" in body)) return undefined;
  const stock = quantity("Estoque")(body.stock, "stock");
  if (creating && product.trackingType === "serialized" && !Number.isInteger(stock)) throw invalid("O estoque de um produto por unidade é um número inteiro.");
  return stock;
}
