"use client";

import { useLatestLoad } from "@/ui";

/** One read of a report page: its value once it arrives, and whether it is still on its way or failed. */
export interface Settled<T> {
  value: T | null;
  loading: boolean;
  failed: boolean;
}

// One read made when the page opens. A list shows loading until it answers and the kit's load
// error when it fails, never its empty message: an all-clear is said only of an empty answer.
export function useSettled<T>(read: () => Promise<T>): Settled<T> {
  const { state } = useLatestLoad("page", read, { delay: "now" });
  return { value: state.status === "ready" ? state.value : null, loading: state.status === "loading", failed: state.status === "error" };
}
