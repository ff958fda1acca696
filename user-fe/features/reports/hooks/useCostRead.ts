"use client";

import { ApiError } from "@/shared/api";
import { useLatestLoad } from "@/ui";

export interface CostRead<T> {
  value: T | null;
  /** The back-end refused it for want of the permission to see costs. */
  forbidden: boolean;
}

// One read of figures valued at cost, made when the page opens and only for a user who may see
// costs. Other failures leave it empty, as the report pages ignore them; a 403 is told apart, so
// the page can say why instead of waiting forever.
export function useCostRead<T>(read: () => Promise<T>, enabled: boolean): CostRead<T> {
  const { state } = useLatestLoad<CostRead<T>>(
    "page",
    () =>
      read().then(
        (value) => ({ value, forbidden: false }),
        (error: unknown) => ({ value: null, forbidden: error instanceof ApiError && error.status === 403 }),
      ),
    { delay: "now", skip: !enabled },
  );
  return state.status === "ready" ? state.value : { value: null, forbidden: false };
}
