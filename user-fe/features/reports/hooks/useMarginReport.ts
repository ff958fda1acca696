"use client";

import { useEffect, useRef, useState } from "react";
import { ApiError } from "@/shared/api";
import { dayBounds } from "@/shared/format";
import { reportsApi, type MarginGroupBy, type MarginReport } from "../api";

type Answer = { key: string } & ({ report: MarginReport } | { failed: true; forbidden: boolean });

export type MarginState =
  | { kind: "loading" }
  | { kind: "shown"; report: MarginReport }
  | { kind: "failed" }
  | { kind: "forbidden" };

// Each answer is kept with the filters it was asked for and shown only while they are still the
// current ones, so a late answer for older filters never reaches the page.
export function useMarginReport(from: string, to: string, groupBy: MarginGroupBy, enabled: boolean): MarginState {
  const key = JSON.stringify({ from, to, groupBy });
  const [answer, setAnswer] = useState<Answer | null>(null);
  const currentKey = useRef(key);
  currentKey.current = key;

  useEffect(() => {
    if (!enabled || from === "" || to === "") return;
    // An answer for filters that are no longer current must not replace the one on screen.
    const keep = (next: Answer) => {
      if (next.key === currentKey.current) setAnswer(next);
    };
    reportsApi.getMarginReport({ ...dayBounds(from, to), groupBy }).then(
      (report) => keep({ key, report }),
      (error: unknown) => keep({ key, failed: true, forbidden: error instanceof ApiError && error.status === 403 }),
    );
  }, [enabled, from, to, groupBy, key]);

  // A refusal for want of the permission holds whatever the filters.
  if (answer && "failed" in answer && answer.forbidden) return { kind: "forbidden" };
  if (answer === null || answer.key !== key) return { kind: "loading" };
  return "report" in answer ? { kind: "shown", report: answer.report } : { kind: "failed" };
}
