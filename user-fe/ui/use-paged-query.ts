"use client";

import { useCallback, useEffect, useRef, useState, type SetStateAction } from "react";
import { useKitReconnect } from "./connection";

export interface PageAnswer<Row> {
  data: Row[];
  total: number;
}

export type PagedFetcher<Row, Filters> = (query: Filters & { page: number; perPage: number }) => Promise<PageAnswer<Row>>;

export interface PagedQueryOptions<Filters> {
  perPage: number;
  page: number;
  // The typing pause: a change of the filters waits this long, so a word typed makes one request.
  // Opening the page, another page, perPage and a retry ask at once.
  debounceMs?: number;
  // The filters typed into (a search box): when given, only a change of theirs waits, and a chip
  // or a select asks at once.
  typedFilters?: readonly (keyof Filters)[];
}

export interface PagedQueryResult<Row> {
  rows: Row[];
  total: number;
  loading: boolean;
  error: boolean;
  // Whether the total is an answer of the server: false before the first answer and after a
  // failed one, when a count such as "0 itens" would be a guess.
  counted: boolean;
  refetch: () => void;
  setRows: (update: SetStateAction<Row[]>) => void;
  setTotal: (update: SetStateAction<number>) => void;
}

export function usePagedQuery<Row, Filters extends object>(
  fetcher: PagedFetcher<Row, Filters>,
  filters: Filters,
  { perPage, page, debounceMs = 0, typedFilters }: PagedQueryOptions<Filters>,
): PagedQueryResult<Row> {
  const [rows, setRows] = useState<Row[]>([]);
  const [total, setTotal] = useState(0);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState(false);
  const [counted, setCounted] = useState(false);
  const [refetchCount, setRefetchCount] = useState(0);

  // Callers build the filters inline on every render; only a change of their content counts.
  const filtersKey = JSON.stringify(filters);
  const latestFilters = useRef(filters);
  latestFilters.current = filters;
  // The filters of the latest request that left: null until the first one.
  const asked = useRef<Filters | null>(null);
  const typedKey = JSON.stringify(typedFilters ?? null);

  useEffect(() => {
    let cancelled = false;
    const typing = debounceMs > 0 && asked.current !== null && isTypedChange(asked.current, latestFilters.current, typedFilters);
    const ask = () => {
      asked.current = latestFilters.current;
      setLoading(true);
      setError(false);
      fetcher({ ...latestFilters.current, page, perPage }).then(
        (answer) => {
          if (cancelled) return;
          setRows(answer.data);
          setTotal(answer.total);
          setCounted(true);
          setLoading(false);
        },
        () => {
          if (cancelled) return;
          setRows([]);
          setTotal(0);
          setCounted(false);
          setError(true);
          setLoading(false);
        },
      );
    };
    const timer = typing ? setTimeout(ask, debounceMs) : undefined;
    if (!typing) ask();
    // A newer request (or leaving the page) makes this one's answer stale.
    return () => {
      cancelled = true;
      clearTimeout(timer);
    };
    // typedFilters counts by its text (typedKey): callers pass a new array on every render.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [fetcher, filtersKey, page, perPage, debounceMs, typedKey, refetchCount]);

  const refetch = useCallback(() => setRefetchCount((count) => count + 1), []);
  useKitReconnect(error ? refetch : null);

  return { rows, total, loading, error, counted, refetch, setRows, setTotal };
}

// Whether the filters changed since the last request in a way the typing pause is for: any change,
// or, when the typed filters are named, a change of one of them.
function isTypedChange<Filters extends object>(before: Filters, after: Filters, typedFilters: readonly (keyof Filters)[] | undefined): boolean {
  const keys = new Set([...Object.keys(before), ...Object.keys(after)] as (keyof Filters)[]);
  const changed = [...keys].filter((key) => JSON.stringify(before[key]) !== JSON.stringify(after[key]));
  if (typedFilters === undefined) return changed.length > 0;
  return changed.some((key) => typedFilters.includes(key));
}
