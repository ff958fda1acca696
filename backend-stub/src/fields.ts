// Reading JSON bodies of the catalogue and customer routes.

import type { RequestOf } from "./request.js";
import { HttpError } from "./errors.js";

export type Body = Record<string, unknown>;

export function bodyOf(ctx: RequestOf<unknown>): Body {
  return typeof ctx.body === "object" && ctx.body !== null && !Array.isArray(ctx.body) ? (ctx.body as Body) : {};
}

export function requiredText(body: Body, field: string, message: string): string {
  const value = body[field];
  if (typeof value !== "string" || value.trim() === "") throw new HttpError(400, message);
  return value.trim();
}

/** A text, or null when the field is null, empty or blank; undefined when it is absent. */
export function optionalText(body: Body, field: string): string | null | undefined {
  if (!(field in body)) return undefined;
  const value = body[field];
  if (value === null) return null;
  if (typeof value !== "string") throw new HttpError(400, `Campo ${field} inválido.`);
  return value.trim() === "" ? null : value.trim();
}

export function newId(prefix: string): string {
  return `${prefix}-${Date.now().toString(36)}${Math.random().toString(36).slice(2, 8)}`;
}

export function includesFolded(haystack: string | null | undefined, needle: string): boolean {
  if (!haystack) return false;
  const fold = (text: string) => text.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase();
  return fold(haystack).includes(fold(needle));
}
