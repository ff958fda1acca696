"use client";

import { usePathname, useRouter, useSearchParams } from "next/navigation";
import { useCallback, useMemo } from "react";

export type FilterValue = string | number | boolean;
export type FilterDefaults = Record<string, FilterValue>;

export interface FiltersState<Filters extends FilterDefaults> {
  filters: Filters;
  page: number;
  setFilter: (changes: Partial<Filters>) => void;
  setPage: (page: number) => void;
  resetFilters: () => void;
}

interface QueryReader {
  get(name: string): string | null;
}

// Each filter keeps the type of its default: the address holds only text.
export function readFilters<Filters extends FilterDefaults>(query: QueryReader, defaults: Filters): Filters {
  const filters: FilterDefaults = {};
  for (const [key, fallback] of Object.entries(defaults)) {
    const text = query.get(key);
    if (text === null) filters[key] = fallback;
    else if (typeof fallback === "boolean") filters[key] = text === "true";
    else if (typeof fallback === "number") {
      const parsed = Number(text);
      filters[key] = Number.isFinite(parsed) && parsed !== 0 ? parsed : fallback;
    } else filters[key] = text;
  }
  return filters as Filters;
}

export function readPage(query: QueryReader): number {
  const parsed = Math.floor(Number(query.get("page")));
  return Number.isFinite(parsed) && parsed >= 1 ? parsed : 1;
}

// Only what differs from the defaults goes into the address, so a bare list has a bare address.
export function filtersHref<Filters extends FilterDefaults>(
  basePath: string,
  filters: Filters,
  defaults: Filters,
  page: number,
): string {
  const query = new URLSearchParams();
  for (const [key, value] of Object.entries(filters)) {
    if (value !== defaults[key]) query.set(key, String(value));
  }
  if (page > 1) query.set("page", String(page));
  const text = query.toString();
  return text ? `${basePath}?${text}` : basePath;
}

export function useUrlFilters<Filters extends FilterDefaults>(
  basePath: string | null | undefined,
  defaults: Filters,
): FiltersState<Filters> {
  const router = useRouter();
  const pathname = usePathname();
  const searchParams = useSearchParams();
  const base = basePath ?? pathname;
  const defaultsKey = JSON.stringify(defaults);
  const queryKey = searchParams.toString();

  // eslint-disable-next-line react-hooks/exhaustive-deps
  const filters = useMemo(() => readFilters(new URLSearchParams(queryKey), defaults), [queryKey, defaultsKey]);
  const page = readPage(new URLSearchParams(queryKey));

  const write = useCallback(
    (next: Filters, nextPage: number) => router.replace(filtersHref(base, next, defaults, nextPage), { scroll: false }),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [router, base, defaultsKey],
  );

  const setFilter = useCallback((changes: Partial<Filters>) => write({ ...filters, ...changes }, 1), [write, filters]);
  const setPage = useCallback((next: number) => write(filters, next), [write, filters]);
  const resetFilters = useCallback(() => router.replace(base, { scroll: false }), [router, base]);

  return { filters, page, setFilter, setPage, resetFilters };
}
