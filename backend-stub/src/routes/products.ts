// Catalogue: products and services, their serialized units, categories and custom properties.
// Cost is withheld from a cashier without the view_cost switch, as the real server withholds it.

import type { RequestContext, RouteDefinition } from "../context.js";
import { booleanParam, oneOfParam } from "../query-params.js";
import { HttpError } from "../errors.js";
import { hasPermission } from "../guards.js";
import { paginate } from "../paging.js";
import { json, noContent } from "../reply.js";
import type { StubProductItem } from "../catalogue/records.js";
import type { Product } from "../records.js";
import { applyProductBody, NAME_REQUIRED_MESSAGE } from "../catalogue/product-body.js";
import { moveToTypedStock, refuseTypedStockChange } from "../catalogue/stock-movement.js";
import { toAggregateRefusal, toSerializedRefusal } from "../catalogue/tracking.js";
import { idempotent } from "../idempotency.js";
import { addUnits, blankUnits } from "../inventory/units.js";
import { categoryRoutes } from "./categories.js";
import { fileUrl } from "./files.js";
import { productAttributeRoutes } from "./product-attributes.js";
import { bodyOf, includesFolded, newId, requiredText, type Body } from "../fields.js";

const PRODUCT_NOT_FOUND_MESSAGE = "Produto não encontrado.";
const ITEM_NOT_FOUND_MESSAGE = "Unidade não encontrada.";
const SOLD_ITEM_MESSAGE = "Uma unidade vendida não pode ser alterada.";
const MAX_PRODUCT_IMAGES = 4;
const QUOTABLE_LIMIT = 20;

const DETAIL_DEFAULTS = {
  cst: "",
  icmsAliquot: 0,
  pisAliquot: 0,
  cofinsAliquot: 0,
  serviceCode: null,
  issRate: null,
  cTribMun: null,
  nbs: null,
  warrantyAvailable: false,
  warrantyMonths: null,
  customProperties: [] as { attributeId: string; value: string }[],
};

function storeProducts(ctx: RequestContext): Product[] {
  return ctx.state.products.filter((product) => product.storeId === ctx.store?.id);
}

function findProduct(ctx: RequestContext, id: string | undefined): Product {
  const product = storeProducts(ctx).find((candidate) => candidate.id === id);
  if (!product) throw new HttpError(404, PRODUCT_NOT_FOUND_MESSAGE);
  return product;
}

function attributeName(ctx: RequestContext, attributeId: string): string | undefined {
  return ctx.state.catalogue.attributes.find((attribute) => attribute.id === attributeId)?.name;
}

function toProductAnswer(ctx: RequestContext, product: Product): Record<string, unknown> {
  const { storeId: _storeId, details, ...record } = product;
  const merged = { ...DETAIL_DEFAULTS, ...details };
  const answer: Record<string, unknown> = {
    ...record,
    ...merged,
    customProperties: merged.customProperties.map((value) => ({ ...value, name: attributeName(ctx, value.attributeId) ?? "" })),
  };
  if (!ctx.user || !hasPermission(ctx.user, ctx.store, "view_cost")) delete answer.cost;
  return answer;
}

function tracksStock(product: Product): boolean {
  return product.type !== "service" && product.trackingType !== "none";
}

function isLowStock(product: Product): boolean {
  return tracksStock(product) && product.minStock > 0 && product.stock <= product.minStock;
}

const PRODUCT_TYPES = ["product", "service"] as const;
const ITEM_STATUSES = ["available", "sold", "returned"] as const;

function listProducts(ctx: RequestContext) {
  const search = ctx.query.get("search")?.trim() ?? "";
  const category = ctx.query.get("category") ?? "";
  const type = oneOfParam(ctx.query, "type", PRODUCT_TYPES);
  const active = booleanParam(ctx.query, "active");
  const lowStock = booleanParam(ctx.query, "lowStock") === true;
  const matches = storeProducts(ctx).filter(
    (product) =>
      (search === "" || includesFolded(product.name, search) || includesFolded(product.sku, search)) &&
      (category === "" || product.category === category) &&
      (type === null || product.type === type) &&
      (active === null || product.active === active) &&
      (!lowStock || isLowStock(product)),
  );
  const page = paginate(matches, ctx.query);
  return json({ data: page.data.map((product) => toProductAnswer(ctx, product)), total: page.total });
}

function createProduct(ctx: RequestContext) {
  const body = bodyOf(ctx);
  if (typeof body.name !== "string" || body.name.trim() === "") throw new HttpError(422, NAME_REQUIRED_MESSAGE);
  const product: Product = {
    id: newId("prod"),
    storeId: ctx.store!.id,
    name: "",
    sku: "",
    barcode: "",
    description: "",
    type: "product",
    trackingType: "aggregate",
    price: 0,
    cost: null,
    stock: 0,
    minStock: 0,
    active: true,
    category: "",
    unit: "UN",
    ncm: "",
    cfop: "",
    origin: 0,
    csosn: "",
    images: [],
  };
  const typedStock = applyProductBody(ctx, product, body, true);
  ctx.state.products.push(product);
  moveToTypedStock(ctx, product, typedStock, true);
  return json(toProductAnswer(ctx, product), 201);
}

function productItems(ctx: RequestContext, productId: string): StubProductItem[] {
  return ctx.state.catalogue.items.filter((item) => item.productId === productId && item.storeId === ctx.store?.id);
}

function toItemAnswer(ctx: RequestContext, item: StubProductItem) {
  const { storeId: _storeId, ...record } = item;
  return {
    ...record,
    cost: ctx.user && hasPermission(ctx.user, ctx.store, "view_cost") ? record.cost : null,
    attributeValues: record.attributeValues.map((value) => {
      const attribute = ctx.state.catalogue.attributes.find((candidate) => candidate.id === value.attributeId);
      return { ...value, attribute: attribute ? { id: attribute.id, name: attribute.name, type: attribute.type } : undefined };
    }),
  };
}

function readAttributeValues(body: Body): { attributeId: string; value: string }[] {
  const values = body.attributeValues;
  if (!Array.isArray(values)) throw new HttpError(400, "Informe os valores das propriedades.");
  return values.map((entry: unknown) => {
    const { attributeId, value } = (entry ?? {}) as Body;
    if (typeof attributeId !== "string" || typeof value !== "string") throw new HttpError(400, "Valor de propriedade inválido.");
    return { attributeId, value };
  });
}

const productRoutes: RouteDefinition[] = [
  { method: "GET", path: "/products", handler: listProducts },
  {
    method: "GET",
    path: "/products/low-stock",
    handler: (ctx) => json(storeProducts(ctx).filter((product) => product.active && isLowStock(product)).map((product) => toProductAnswer(ctx, product))),
  },
  {
    method: "GET",
    path: "/products/quotable",
    handler: (ctx) => {
      const search = ctx.query.get("search")?.trim() ?? "";
      const matches = storeProducts(ctx).filter(
        (product) => product.active && (search === "" || includesFolded(product.name, search) || includesFolded(product.sku, search)),
      );
      return json(matches.slice(0, QUOTABLE_LIMIT).map((product) => toProductAnswer(ctx, product)));
    },
  },
  { method: "GET", path: "/products/:id", handler: (ctx) => json(toProductAnswer(ctx, findProduct(ctx, ctx.params.id))) },
  // Created with its initial stock, a product moves stock: a retried creation is recorded once.
  { method: "POST", path: "/products", handler: idempotent(createProduct) },
  {
    method: "PATCH",
    path: "/products/:id",
    handler: (ctx) => {
      const product = findProduct(ctx, ctx.params.id);
      // Checked on a copy, so a refused field leaves the record as it was.
      const changed: Product = structuredClone(product);
      const typedStock = applyProductBody(ctx, changed, bodyOf(ctx), false);
      refuseTypedStockChange(ctx, product, typedStock);
      Object.assign(product, changed);
      moveToTypedStock(ctx, product, typedStock, false);
      return json(toProductAnswer(ctx, product));
    },
  },
  {
    method: "POST",
    path: "/products/:id/images",
    handler: (ctx) => {
      const product = findProduct(ctx, ctx.params.id);
      const fileId = requiredText(bodyOf(ctx), "fileId", "Informe o arquivo.");
      const file = ctx.state.catalogue.files.find((candidate) => candidate.id === fileId && candidate.storeId === ctx.store?.id);
      if (!file || file.status !== "confirmed") throw new HttpError(404, "Arquivo não encontrado.");
      if (product.images.length >= MAX_PRODUCT_IMAGES) throw new HttpError(400, "O produto já tem 4 imagens.");
      product.images.push({ fileId, url: fileUrl(ctx, file) });
      return json(toProductAnswer(ctx, product));
    },
  },
  {
    method: "DELETE",
    path: "/products/:id/images/:fileId",
    handler: (ctx) => {
      const product = findProduct(ctx, ctx.params.id);
      product.images = product.images.filter((image) => image.fileId !== ctx.params.fileId);
      return json(toProductAnswer(ctx, product));
    },
  },
  {
    method: "GET",
    path: "/products/:id/items",
    handler: (ctx) => {
      const product = findProduct(ctx, ctx.params.id);
      const status = oneOfParam(ctx.query, "status", ITEM_STATUSES);
      const items = productItems(ctx, product.id).filter((item) => status === null || item.status === status);
      const page = paginate(items, ctx.query);
      return json({ data: page.data.map((item) => toItemAnswer(ctx, item)), total: page.total });
    },
  },
  {
    method: "GET",
    path: "/products/:id/items/search",
    handler: (ctx) => {
      const product = findProduct(ctx, ctx.params.id);
      const q = ctx.query.get("q")?.trim() ?? "";
      const items = q === "" ? [] : productItems(ctx, product.id).filter((item) => item.attributeValues.some((value) => includesFolded(value.value, q)));
      return json(items.map((item) => toItemAnswer(ctx, item)));
    },
  },
  {
    method: "PATCH",
    path: "/products/:id/items/:itemId",
    handler: (ctx) => {
      const product = findProduct(ctx, ctx.params.id);
      const item = productItems(ctx, product.id).find((candidate) => candidate.id === ctx.params.itemId);
      if (!item) throw new HttpError(404, ITEM_NOT_FOUND_MESSAGE);
      if (item.status === "sold") throw new HttpError(409, SOLD_ITEM_MESSAGE);
      item.attributeValues = readAttributeValues(bodyOf(ctx));
      return json(toItemAnswer(ctx, item));
    },
  },
  {
    method: "POST",
    path: "/products/:id/convert-to-serialized",
    handler: (ctx) => {
      const product = findProduct(ctx, ctx.params.id);
      const refusal = toSerializedRefusal(product);
      if (refusal) throw refusal;
      addUnits(ctx.state, product, blankUnits(product.stock), product.cost);
      product.trackingType = "serialized";
      return noContent();
    },
  },
  {
    method: "POST",
    path: "/products/:id/convert-to-aggregate",
    handler: (ctx) => {
      const product = findProduct(ctx, ctx.params.id);
      const refusal = toAggregateRefusal(product, bodyOf(ctx).confirmed);
      if (refusal) throw refusal;
      ctx.state.catalogue.items = ctx.state.catalogue.items.filter((item) => item.productId !== product.id || item.status !== "available");
      product.trackingType = "aggregate";
      return noContent();
    },
  },
];

export const catalogueRoutes: RouteDefinition[] = [...productRoutes, ...categoryRoutes, ...productAttributeRoutes];
