"use client";

import { useEffect, useState } from "react";
import { ApiError } from "@/shared/api";

export interface CostRead<T> {
  value: T | null;
  /** The back-end refused it for want of the permission to see costs. */
  forbidden: boolean;
}

// One read of figures valued at cost, made when the page opens and only for a user who may see
// costs. Other failures leave it empty, as the report pages ignore them; a 403 is told apart, so
// the page can say why instead of waiting forever.
export function useCostRead<T>(read: () => Promise<T>, enabled: boolean): CostRead<T> {
  const [state, setState] = useState<CostRead<T>>({ value: null, forbidden: false });
  useEffect(() => {
    if (!enabled) return;
    let live = true;
    read().then(
      (value) => live && setState({ value, forbidden: false }),
      (error: unknown) => live && setState({ value: null, forbidden: error instanceof ApiError && error.status === 403 }),
    );
    return () => {
      live = false;
    };
    // The read is fixed for the page's life.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [enabled]);
  return state;
}
