"use client";

import { useEffect, useRef, useState } from "react";
import type { Product, ProductItem } from "@/shared/records";
import type { CatalogSource } from "@/shared/offline";
import { SEARCH_DELAY_MS } from "./useProductSearch";

const FIRST_UNITS = 3;

export function useUnitSearch(catalog: CatalogSource, product: Product | null, query: string) {
  const [units, setUnits] = useState<ProductItem[]>([]);
  const [loading, setLoading] = useState(false);
  const sequence = useRef(0);

  useEffect(() => {
    if (!product) {
      setUnits([]);
      return;
    }
    const text = query.trim();
    const run = () => {
      const mine = ++sequence.current;
      setLoading(true);
      const request = text === "" ? catalog.availableUnits(product.id, FIRST_UNITS).then((page) => page.data) : catalog.searchUnits(product.id, text);
      request.then(
        (answer) => {
          if (mine !== sequence.current) return;
          setUnits(answer);
          setLoading(false);
        },
        () => {
          if (mine !== sequence.current) return;
          setUnits([]);
          setLoading(false);
        },
      );
    };
    if (text === "") {
      run();
      return;
    }
    const timer = setTimeout(run, SEARCH_DELAY_MS);
    return () => clearTimeout(timer);
  }, [catalog, product, query]);

  return { units, loading };
}
