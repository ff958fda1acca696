// Filters of the list routes. A value outside a filter's domain is refused with 400, as the
// paging parameters are, instead of quietly filtering by it or ignoring it. An absent or empty
// filter is no filter.

import { isRealDay } from "./dates.js";
import { HttpError } from "./errors.js";

function present(query: URLSearchParams, name: string): string | null {
  const raw = query.get(name);
  return raw === null || raw === "" ? null : raw;
}

function listOfValues(values: readonly string[]): string {
  return values.length === 1 ? values[0]! : `${values.slice(0, -1).join(", ")} ou ${values.at(-1)}`;
}

export function oneOfParam<T extends string>(query: URLSearchParams, name: string, values: readonly T[]): T | null {
  const raw = present(query, name);
  if (raw === null) return null;
  if (!(values as readonly string[]).includes(raw)) throw new HttpError(400, `Parâmetro ${name} inválido: use ${listOfValues(values)}.`);
  return raw as T;
}

export function booleanParam(query: URLSearchParams, name: string): boolean | null {
  const value = oneOfParam(query, name, ["true", "false"]);
  return value === null ? null : value === "true";
}

/** A day of the query; null when absent or empty (unless required); 400 when it is no real day. */
export function dayParam(query: URLSearchParams, name: string, options: { required: true }): string;
export function dayParam(query: URLSearchParams, name: string, options?: { required?: false }): string | null;
export function dayParam(query: URLSearchParams, name: string, options: { required?: boolean } = {}): string | null {
  const raw = present(query, name);
  if (raw === null && !options.required) return null;
  if (!isRealDay(raw)) throw new HttpError(400, `Parâmetro ${name} inválido: use uma data no formato AAAA-MM-DD.`);
  return raw;
}
