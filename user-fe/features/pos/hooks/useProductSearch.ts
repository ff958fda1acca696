"use client";

import { useCallback, useEffect, useRef, useState, type RefObject } from "react";
import { flushSync } from "react-dom";
import type { Product } from "@/shared/records";
import type { CatalogSource } from "@/shared/offline";

export const SEARCH_DELAY_MS = 250;

export interface ProductSearch {
  products: Product[];
  // The trimmed text `products` answer ("" for the best sellers): until the answer for a new text
  // arrives, the list on screen is still the one for the text before.
  answeredFor: string;
  failed: boolean;
  // False until a first answer (or failure) came: an empty list before it says nothing yet.
  loaded: boolean;
  reload: () => void;
}

// Every load takes a number; only the latest may change the list, so a slow answer for "ca"
// never overwrites the answer for "caf". `typedAt` is the performance.now() of the last key: the
// typing pause runs from the key itself, not from whenever the render after it ended.
export function useProductSearch(catalog: CatalogSource, search: string, typedAt?: RefObject<number>): ProductSearch {
  const [products, setProducts] = useState<Product[]>([]);
  const [answeredFor, setAnsweredFor] = useState("");
  const [failed, setFailed] = useState(false);
  const [loaded, setLoaded] = useState(false);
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
          // Committed in this task: the operator waits for nothing else, and a scheduled render
          // would queue behind whatever else the page has to do.
          flushSync(() => {
            setProducts(answer);
            setAnsweredFor(trimmed);
            setFailed(false);
            setLoaded(true);
          });
        },
        () => {
          if (mine !== sequence.current) return;
          setFailed(true);
          setLoaded(true);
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
    const sinceKey = typedAt ? Math.max(0, performance.now() - typedAt.current) : 0;
    const timer = setTimeout(() => load(search), Math.max(0, SEARCH_DELAY_MS - sinceKey));
    return () => clearTimeout(timer);
  }, [search, load, typedAt]);

  const reload = useCallback(() => load(latestSearch.current), [load]);
  return { products, answeredFor, failed, loaded, reload };
}
