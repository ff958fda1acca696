"use client";

import { useLatestLoad } from "@/ui";

// One read made when the page opens; a failure leaves it null, as the report pages ignore them.
export function useSettled<T>(read: () => Promise<T>): T | null {
  const { state } = useLatestLoad("page", read, { delay: "now" });
  return state.status === "ready" ? state.value : null;
}
