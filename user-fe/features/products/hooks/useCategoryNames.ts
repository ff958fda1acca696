"use client";

import { useEffect, useState } from "react";
import { categoriesApi } from "../api";

// The names for the form's category select; none when the call fails.
export function useCategoryNames(): string[] {
  const [names, setNames] = useState<string[]>([]);
  useEffect(() => {
    let current = true;
    categoriesApi.listCategoryNames().then(
      (list) => current && setNames([...new Set(list)]),
      () => current && setNames([]),
    );
    return () => {
      current = false;
    };
  }, []);
  return names;
}
