// Categories of the catalogue. Everybody signed in may read them; only admins and managers create,
// rename and delete them. Products refer to a category by its name, so deleting one leaves the
// products' text as it is.

import type { RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { requireRole } from "../guards.js";
import { paginate } from "../paging.js";
import { json, noContent } from "../reply.js";
import type { StubCategory } from "../catalogue/records.js";
import { bodyOf, includesFolded, newId, optionalText, requiredText } from "../fields.js";
import { CATEGORY_NAME_MAX, boundedName } from "../text-bounds.js";

export const CATEGORY_NOT_FOUND_MESSAGE = "Categoria não encontrada.";
export const DUPLICATE_CATEGORY_MESSAGE = "Já existe uma categoria com este nome.";
export const CATEGORY_NAME_REQUIRED_MESSAGE = "Informe o nome da categoria.";

const catalogueEditors = requireRole("admin", "manager");

function storeCategories(ctx: RequestContext): StubCategory[] {
  return ctx.state.catalogue.categories.filter((category) => category.storeId === ctx.store?.id);
}

function findCategory(ctx: RequestContext): StubCategory {
  const category = storeCategories(ctx).find((candidate) => candidate.id === ctx.params.id);
  if (!category) throw new HttpError(404, CATEGORY_NOT_FOUND_MESSAGE);
  return category;
}

function refuseDuplicateCategory(ctx: RequestContext, name: string, exceptId?: string): void {
  if (storeCategories(ctx).some((category) => category.id !== exceptId && category.name.toLowerCase() === name.toLowerCase())) {
    throw new HttpError(409, DUPLICATE_CATEGORY_MESSAGE);
  }
}

const toCategoryAnswer = ({ storeId: _storeId, ...category }: StubCategory) => category;

export const categoryRoutes: RouteDefinition[] = [
  {
    method: "GET",
    path: "/categories",
    handler: (ctx) => {
      const search = ctx.query.get("search")?.trim() ?? "";
      const page = paginate(storeCategories(ctx).filter((category) => search === "" || includesFolded(category.name, search)), ctx.query);
      return json({ data: page.data.map(toCategoryAnswer), total: page.total });
    },
  },
  { method: "GET", path: "/categories/names", handler: (ctx) => json(storeCategories(ctx).map((category) => category.name)) },
  {
    method: "POST",
    path: "/categories",
    guards: [catalogueEditors],
    handler: (ctx) => {
      const body = bodyOf(ctx);
      const name = boundedName(requiredText(body, "name", CATEGORY_NAME_REQUIRED_MESSAGE), "Nome", CATEGORY_NAME_MAX);
      refuseDuplicateCategory(ctx, name);
      const category: StubCategory = { id: newId("cat"), storeId: ctx.store!.id, name, description: optionalText(body, "description") ?? "", createdAt: new Date().toISOString() };
      ctx.state.catalogue.categories.push(category);
      return json(toCategoryAnswer(category), 201);
    },
  },
  {
    method: "PATCH",
    path: "/categories/:id",
    guards: [catalogueEditors],
    handler: (ctx) => {
      const category = findCategory(ctx);
      const body = bodyOf(ctx);
      if ("name" in body) {
        const name = boundedName(requiredText(body, "name", CATEGORY_NAME_REQUIRED_MESSAGE), "Nome", CATEGORY_NAME_MAX);
        refuseDuplicateCategory(ctx, name, category.id);
        category.name = name;
      }
      if ("description" in body) category.description = optionalText(body, "description") ?? "";
      return json(toCategoryAnswer(category));
    },
  },
  {
    method: "DELETE",
    path: "/categories/:id",
    guards: [catalogueEditors],
    handler: (ctx) => {
      const category = findCategory(ctx);
      ctx.state.catalogue.categories = ctx.state.catalogue.categories.filter((candidate) => candidate !== category);
      return noContent();
    },
  },
];
