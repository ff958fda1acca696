"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import type { Customer } from "@/shared/records";
import { customersApi } from "../api";

export const CUSTOMER_SEARCH_DELAY_MS = 250;
const MIN_SEARCH_LENGTH = 2;

export type CustomerSearchFunction = (text: string) => Promise<Customer[]>;

export interface CustomerSearch {
  query: string;
  results: Customer[];
  loading: boolean;
  search: (text: string) => void;
  reset: () => void;
}

export function useCustomerSearch(searchFunction: CustomerSearchFunction = customersApi.searchCustomers): CustomerSearch {
  const [query, setQuery] = useState("");
  const [results, setResults] = useState<Customer[]>([]);
  const [loading, setLoading] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  // Only the answer of the latest call counts; bumping it makes every older one obsolete.
  const generation = useRef(0);
  const searchRef = useRef(searchFunction);
  searchRef.current = searchFunction;

  const cancelTimer = () => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
  };

  const search = useCallback((text: string) => {
    setQuery(text);
    cancelTimer();
    const current = ++generation.current;
    const trimmed = text.trim();
    if (trimmed.length < MIN_SEARCH_LENGTH) {
      setResults([]);
      setLoading(false);
      return;
    }
    setLoading(true);
    timer.current = setTimeout(() => {
      timer.current = null;
      searchRef.current(trimmed).then(
        (found) => {
          if (current !== generation.current) return;
          setResults(found);
          setLoading(false);
        },
        () => {
          if (current !== generation.current) return;
          setResults([]);
          setLoading(false);
        },
      );
    }, CUSTOMER_SEARCH_DELAY_MS);
  }, []);

  const reset = useCallback(() => {
    cancelTimer();
    generation.current += 1;
    setQuery("");
    setResults([]);
    setLoading(false);
  }, []);

  useEffect(() => cancelTimer, []);

  return { query, results, loading, search, reset };
}
