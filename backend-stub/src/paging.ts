// Lists take page (from 1) and perPage and answer {data, total}. Bad values are refused with 400;
// a perPage above the cap is lowered to it, as servers commonly do, rather than refused.

import { HttpError } from "./errors.js";

export const DEFAULT_PER_PAGE = 20;
export const MAX_PER_PAGE = 100;

export interface Paging {
  page: number;
  perPage: number;
}

export interface Page<T> {
  data: T[];
  total: number;
}

function positiveInteger(query: URLSearchParams, name: string, fallback: number): number {
  const raw = query.get(name);
  if (raw === null || raw === "") return fallback;
  if (!/^\d+$/.test(raw) || Number(raw) < 1) throw new HttpError(400, `Parâmetro ${name} inválido: use um número inteiro a partir de 1.`);
  return Number(raw);
}

export function readPaging(query: URLSearchParams): Paging {
  return {
    page: positiveInteger(query, "page", 1),
    perPage: Math.min(positiveInteger(query, "perPage", DEFAULT_PER_PAGE), MAX_PER_PAGE),
  };
}

export function paginate<T>(items: readonly T[], query: URLSearchParams): Page<T> {
  const { page, perPage } = readPaging(query);
  const start = (page - 1) * perPage;
  return { data: items.slice(start, start + perPage), total: items.length };
}
