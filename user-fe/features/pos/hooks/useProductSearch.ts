"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import type { Product } from "@/shared/records";
import type { CatalogSource } from "@/shared/offline";

export const SEARCH_DELAY_MS = 250;

export interface ProductSearch {
  products: Product[];
  failed: boolean;
  reload: () => void;
}

// Every load takes a number; only the latest may change the list, so a slow answer for "ca"
// never overwrites the answer for "caf".
export function useProductSearch(catalog: CatalogSource, search: string): ProductSearch {
  const [products, setProducts] = useState<Product[]>([]);
  const [failed, setFailed] = useState(false);
  const sequence = useRef(0);
  const latestSearch = useRef(search);
  latestSearch.current = search;

  const load = useCallback(
    (text: string) => {
      const mine = ++sequence.current;
      const trimmed = text.trim();
      catalog.products(trimmed === "" ? undefined : trimmed).then(
        (answer) => {
          if (mine !== sequence.current) return;
          setProducts(answer);
          setFailed(false);
        },
        () => {
          if (mine === sequence.current) setFailed(true);
        },
      );
    },
    [catalog],
  );

  useEffect(() => {
    if (search.trim() === "") {
      load(search);
      return;
    }
    const timer = setTimeout(() => load(search), SEARCH_DELAY_MS);
    return () => clearTimeout(timer);
  }, [search, load]);

  const reload = useCallback(() => load(latestSearch.current), [load]);
  return { products, failed, reload };
}
