"use client";

import { useState, type Dispatch, type SetStateAction } from "react";
import { useLatestLoad } from "@/ui";
import { stockCountsApi, type StockCount } from "../api";

export interface StockCountState {
  count: StockCount | null;
  loading: boolean;
  failed: boolean;
  reload: () => Promise<void>;
  // Functional updates only: reads of a scanner burst land on the count as it is when each answer arrives.
  setCount: Dispatch<SetStateAction<StockCount | null>>;
}

// The count, read again on request; the count shown stays while a reload runs, and a failure is
// told until a later read succeeds (the alert stays while its retry runs).
export function useStockCount(id: string | null): StockCountState {
  const { state, reload, set } = useLatestLoad<StockCount | null>(id ?? "", () => stockCountsApi.getStockCount(id ?? ""), {
    delay: "now",
    keepShown: true,
    skip: id === null,
  });
  const [failed, setFailed] = useState(false);
  const answered = state.status === "error" ? true : state.status === "ready" ? false : failed;
  if (answered !== failed) setFailed(answered);
  return {
    count: state.status === "ready" ? state.value : null,
    loading: state.status === "loading" && !answered,
    failed: answered,
    reload,
    setCount: set,
  };
}
