"use client";

import { useCallback, useEffect, useRef, useState, type SetStateAction } from "react";
import { useKitReconnect } from "./connection";

export interface PageAnswer<Row> {
  data: Row[];
  total: number;
}

export type PagedFetcher<Row, Filters> = (query: Filters & { page: number; perPage: number }) => Promise<PageAnswer<Row>>;

export interface PagedQueryOptions {
  perPage: number;
  page: number;
  debounceMs?: number;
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
  { perPage, page, debounceMs = 0 }: PagedQueryOptions,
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

  useEffect(() => {
    let cancelled = false;
    const timer = setTimeout(() => {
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
    }, debounceMs);
    // A newer request (or leaving the page) makes this one's answer stale.
    return () => {
      cancelled = true;
      clearTimeout(timer);
    };
  }, [fetcher, filtersKey, page, perPage, debounceMs, refetchCount]);

  const refetch = useCallback(() => setRefetchCount((count) => count + 1), []);
  useKitReconnect(error ? refetch : null);

  return { rows, total, loading, error, counted, refetch, setRows, setTotal };
}
