// The store's custom properties. Everybody signed in may read them (the product form and the stock
// entry fill them); only admins and managers define, change and remove them. Removing one leaves
// the values already filled on products where they are.

import type { RequestContext, RouteDefinition } from "../context.js";
import { oneOfParam } from "../query-params.js";
import { HttpError } from "../errors.js";
import { requireRole } from "../guards.js";
import { paginate } from "../paging.js";
import { json, noContent } from "../reply.js";
import type { StubProductAttribute } from "../catalogue/records.js";
import { bodyOf, newId, optionalText, requiredText, type Body } from "../fields.js";

export const ATTRIBUTE_NOT_FOUND_MESSAGE = "Propriedade não encontrada.";
const ATTRIBUTE_NAME_REQUIRED_MESSAGE = "Informe o nome da propriedade.";
export const ATTRIBUTE_CATEGORY_REQUIRED_MESSAGE = "Informe a categoria da propriedade.";
export const ATTRIBUTE_TYPE_MESSAGE = "Tipo de propriedade inválido: use text, number ou boolean.";
const ATTRIBUTE_SCOPE_MESSAGE = "Escopo inválido: use global ou category.";
export const ATTRIBUTE_CAPTURE_POINT_MESSAGE = "Momento de preenchimento inválido: use PRODUCT_DEFINITION ou INVENTORY_ENTRY.";
const ATTRIBUTE_REQUIRED_FLAG_MESSAGE = "Campo required inválido: use true ou false.";

const TYPES = ["text", "number", "boolean"] as const;
const SCOPES = ["global", "category"] as const;
const CAPTURE_POINTS = ["PRODUCT_DEFINITION", "INVENTORY_ENTRY"] as const;

const catalogueEditors = requireRole("admin", "manager");

function storeAttributes(ctx: RequestContext): StubProductAttribute[] {
  return ctx.state.catalogue.attributes.filter((attribute) => attribute.storeId === ctx.store?.id);
}

function findAttribute(ctx: RequestContext): StubProductAttribute {
  const attribute = storeAttributes(ctx).find((candidate) => candidate.id === ctx.params.id);
  if (!attribute) throw new HttpError(404, ATTRIBUTE_NOT_FOUND_MESSAGE);
  return attribute;
}

/** The body's value of an enumerated field, the current one when absent; anything else is refused. */
function oneOf<T extends string>(body: Body, field: string, allowed: readonly T[], current: T, message: string): T {
  if (!(field in body)) return current;
  const value = body[field];
  if (typeof value === "string" && (allowed as readonly string[]).includes(value)) return value as T;
  throw new HttpError(400, message);
}

/** The record after the body's changes, checked whole before anything is written. */
function withBody(attribute: StubProductAttribute, body: Body): StubProductAttribute {
  const next = { ...attribute };
  if ("name" in body) next.name = requiredText(body, "name", ATTRIBUTE_NAME_REQUIRED_MESSAGE);
  next.type = oneOf(body, "type", TYPES, attribute.type, ATTRIBUTE_TYPE_MESSAGE);
  next.scope = oneOf(body, "scope", SCOPES, attribute.scope, ATTRIBUTE_SCOPE_MESSAGE);
  next.capturePoint = oneOf(body, "capturePoint", CAPTURE_POINTS, attribute.capturePoint, ATTRIBUTE_CAPTURE_POINT_MESSAGE);
  if ("required" in body) {
    if (typeof body.required !== "boolean") throw new HttpError(400, ATTRIBUTE_REQUIRED_FLAG_MESSAGE);
    next.required = body.required;
  }
  if ("categoryName" in body) next.categoryName = optionalText(body, "categoryName") ?? null;
  if (next.scope === "global") next.categoryName = null;
  else if (!next.categoryName) throw new HttpError(400, ATTRIBUTE_CATEGORY_REQUIRED_MESSAGE);
  return next;
}

const toAttributeAnswer = ({ storeId: _storeId, ...attribute }: StubProductAttribute) => attribute;

export const productAttributeRoutes: RouteDefinition[] = [
  {
    method: "GET",
    path: "/product-attributes",
    handler: (ctx) => {
      const scope = oneOfParam(ctx.query, "scope", ["global", "category"]);
      const page = paginate(storeAttributes(ctx).filter((attribute) => scope === null || attribute.scope === scope), ctx.query);
      return json({ data: page.data.map(toAttributeAnswer), total: page.total });
    },
  },
  {
    method: "GET",
    path: "/product-attributes/applicable",
    handler: (ctx) => {
      const category = ctx.query.get("category");
      const capturePoint = oneOfParam(ctx.query, "capturePoint", ["PRODUCT_DEFINITION", "INVENTORY_ENTRY"]);
      const applicable = storeAttributes(ctx).filter(
        (attribute) =>
          (attribute.scope === "global" || (category !== null && attribute.categoryName === category)) &&
          (!capturePoint || attribute.capturePoint === capturePoint),
      );
      return json(applicable.map(toAttributeAnswer));
    },
  },
  {
    method: "POST",
    path: "/product-attributes",
    guards: [catalogueEditors],
    handler: (ctx) => {
      const body = bodyOf(ctx);
      requiredText(body, "name", ATTRIBUTE_NAME_REQUIRED_MESSAGE);
      const blank: StubProductAttribute = {
        id: newId("attr"),
        storeId: ctx.store!.id,
        name: "",
        type: "text",
        scope: "global",
        categoryName: null,
        required: false,
        capturePoint: "PRODUCT_DEFINITION",
      };
      const attribute = withBody(blank, body);
      ctx.state.catalogue.attributes.push(attribute);
      return json(toAttributeAnswer(attribute), 201);
    },
  },
  {
    method: "PATCH",
    path: "/product-attributes/:id",
    guards: [catalogueEditors],
    handler: (ctx) => {
      const attribute = findAttribute(ctx);
      Object.assign(attribute, withBody(attribute, bodyOf(ctx)));
      return json(toAttributeAnswer(attribute));
    },
  },
  {
    method: "DELETE",
    path: "/product-attributes/:id",
    guards: [catalogueEditors],
    handler: (ctx) => {
      const attribute = findAttribute(ctx);
      ctx.state.catalogue.attributes = ctx.state.catalogue.attributes.filter((candidate) => candidate !== attribute);
      return noContent();
    },
  },
];
