"use client";

import { useCallback, useState } from "react";
import type { FilterDefaults, FiltersState } from "./use-url-filters";

// The same interface as useUrlFilters for lists whose filters must not reach the address (a
// list inside a dialog, a second list on the same page).
export function useLocalFilters<Filters extends FilterDefaults>(initial: Filters): FiltersState<Filters> {
  const [first] = useState(initial);
  const [state, setState] = useState({ filters: initial, page: 1 });
  const setFilter = useCallback(
    (changes: Partial<Filters>) => setState((current) => ({ filters: { ...current.filters, ...changes }, page: 1 })),
    [],
  );
  const setPage = useCallback((page: number) => setState((current) => ({ ...current, page })), []);
  const resetFilters = useCallback(() => setState({ filters: first, page: 1 }), [first]);
  return { filters: state.filters, page: state.page, setFilter, setPage, resetFilters };
}
