"use client";

import { useEffect, useState } from "react";
import { categoriesApi } from "../api";

// The store's category names, loaded once; none when the call fails (the page works without them).
export function useCategoryNames(): string[] {
  const [names, setNames] = useState<string[]>([]);
  useEffect(() => {
    let cancelled = false;
    categoriesApi
      .listCategoryNames()
      .then((loaded) => {
        if (!cancelled) setNames(loaded);
      })
      .catch(() => {
        if (!cancelled) setNames([]);
      });
    return () => {
      cancelled = true;
    };
  }, []);
  return names;
}
