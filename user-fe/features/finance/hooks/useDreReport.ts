"use client";

import { useState } from "react";
import { useLatestLoad } from "@/ui";
import { financeApi } from "../api";
import { periodProblem, type DrePeriod } from "../dre-rules";
import type { DreReport } from "../records";

export interface DreState {
  report: DreReport | null;
  loading: boolean;
  failed: boolean;
}

// Each valid period asks once, on the next tick; only the latest period's answer or failure is
// taken. Only answers change what is shown: a report replaces the last one, a failure keeps it
// behind the alert until the next answer, and an invalid period asks nothing (what an earlier one
// still answers is dropped) and leaves the last report shown.
export function useDreReport(period: DrePeriod) {
  const { from, to } = period;
  const valid = periodProblem({ from, to }) === null;
  const { state, loading, reload } = useLatestLoad(from + ":" + to, () => financeApi.getDreReport(from, to), { keepShown: true, skip: !valid });
  const [shown, setShown] = useState<Omit<DreState, "loading">>({ report: null, failed: false });
  const answered = state.status === "ready" ? { report: state.value, failed: false } : state.status === "error" ? { report: shown.report, failed: true } : shown;
  if (answered.report !== shown.report || answered.failed !== shown.failed) setShown(answered);
  return { ...answered, loading, reload };
}
