"use client";

import { usePathname, useSearchParams } from "next/navigation";
import { useCallback, useMemo } from "react";

type FilterValue = string | number | boolean;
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

function readPage(query: QueryReader): number {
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

// The address is replaced in the browser's history, which Next's router follows without loading
// anything: a router navigation per change fetches the page's payload each time, and under a burst
// of them (a word typed into a search box) the router gave up on one and loaded that older address
// as a new document, dropping what was typed meanwhile. The history also holds the new address at
// once, so a second change made before the page renders again builds on the first.
function replaceAddress(href: string): void {
  window.history.replaceState(null, "", href);
}

export function useUrlFilters<Filters extends FilterDefaults>(
  basePath: string | null | undefined,
  defaults: Filters,
): FiltersState<Filters> {
  const pathname = usePathname();
  const searchParams = useSearchParams();
  const base = basePath ?? pathname;
  const defaultsKey = JSON.stringify(defaults);
  const queryKey = searchParams.toString();

  // Callers pass a new `defaults` object on every render: it counts by its text (`defaultsKey`).
  // eslint-disable-next-line react-hooks/exhaustive-deps
  const filters = useMemo(() => readFilters(new URLSearchParams(queryKey), defaults), [queryKey, defaultsKey]);
  const page = readPage(new URLSearchParams(queryKey));

  const write = useCallback(
    (change: (current: Filters) => { filters: Filters; page: number }) => {
      const next = change(readFilters(new URLSearchParams(window.location.search), defaults));
      replaceAddress(filtersHref(base, next.filters, defaults, next.page));
    },
    // `defaults` counts by its text, as above.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [base, defaultsKey],
  );

  const setFilter = useCallback((changes: Partial<Filters>) => write((current) => ({ filters: { ...current, ...changes }, page: 1 })), [write]);
  const setPage = useCallback((next: number) => write((current) => ({ filters: current, page: next })), [write]);
  const resetFilters = useCallback(() => replaceAddress(base), [base]);

  return { filters, page, setFilter, setPage, resetFilters };
}
