"use client";

import { useEffect, useRef, useState } from "react";
import type { Customer } from "@/shared/records";
import type { CatalogSource } from "@/shared/offline";
import { SEARCH_DELAY_MS } from "./useProductSearch";

export const CUSTOMER_SEARCH_MIN = 2;

// From two characters, a quarter second after the last key; the latest answer wins.
export function useCounterCustomerSearch(catalog: CatalogSource, text: string) {
  const [results, setResults] = useState<Customer[]>([]);
  const [searched, setSearched] = useState(false);
  const sequence = useRef(0);

  useEffect(() => {
    const trimmed = text.trim();
    const mine = ++sequence.current;
    if (trimmed.length < CUSTOMER_SEARCH_MIN) {
      setResults([]);
      setSearched(false);
      return;
    }
    const timer = setTimeout(() => {
      catalog.searchCustomers(trimmed).then(
        (answer) => {
          if (mine !== sequence.current) return;
          setResults(answer);
          setSearched(true);
        },
        () => {
          if (mine !== sequence.current) return;
          setResults([]);
          setSearched(true);
        },
      );
    }, SEARCH_DELAY_MS);
    return () => clearTimeout(timer);
  }, [catalog, text]);

  return { results, searched };
}
