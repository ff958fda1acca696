"use client";

import { usePathname, useRouter, useSearchParams } from "next/navigation";
import { useCallback, useLayoutEffect, useMemo, useRef } from "react";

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

  // The router updates the address some time after a replace: a second change made before then
  // (a tab, then typing at once) must build on the first, not on the address of the last render.
  const latestQuery = useLatestQuery(queryKey);

  const write = useCallback(
    (change: (current: URLSearchParams) => { filters: Filters; page: number }) => {
      const next = change(new URLSearchParams(latestQuery.current()));
      const href = filtersHref(base, next.filters, defaults, next.page);
      latestQuery.wrote(href);
      router.replace(href, { scroll: false });
    },
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [router, base, defaultsKey, latestQuery],
  );

  const setFilter = useCallback(
    (changes: Partial<Filters>) => write((current) => ({ filters: { ...readFilters(current, defaults), ...changes }, page: 1 })),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [write, defaultsKey],
  );
  const setPage = useCallback(
    (next: number) => write((current) => ({ filters: readFilters(current, defaults), page: next })),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [write, defaultsKey],
  );
  const resetFilters = useCallback(() => {
    latestQuery.wrote(base);
    router.replace(base, { scroll: false });
  }, [router, base, latestQuery]);

  return { filters, page, setFilter, setPage, resetFilters };
}

interface LatestQuery {
  current(): string;
  wrote(href: string): void;
}

// The query the next change starts from: the last one this hook asked for while the router has not
// shown it yet, otherwise the rendered one. An address that none of the pending ones explains
// (the back button, a link) wins over them.
function useLatestQuery(renderedQuery: string): LatestQuery {
  const state = useRef({ rendered: renderedQuery, pending: [] as string[] });
  useLayoutEffect(() => {
    const { pending } = state.current;
    const shown = pending.indexOf(renderedQuery);
    state.current = { rendered: renderedQuery, pending: shown === -1 ? [] : pending.slice(shown + 1) };
  }, [renderedQuery]);
  return useMemo(
    () => ({
      current: () => state.current.pending.at(-1) ?? state.current.rendered,
      wrote: (href: string) => {
        const query = href.includes("?") ? href.slice(href.indexOf("?") + 1) : "";
        state.current.pending.push(query);
      },
    }),
    [],
  );
}
