"use client";

import { useEffect, useState } from "react";
import { ApiError } from "@/shared/api";
import { serviceOrdersApi } from "../api";
import type { ServiceOrderMarginReport } from "../records";
import { MARGIN_TEXTS as T } from "../texts";

export interface MarginReportState {
  report: ServiceOrderMarginReport | null;
  loading: boolean;
  error: string | null;
}

export function marginErrorText(error: unknown): string {
  return error instanceof ApiError && error.status === 403 ? T.forbidden : T.failed;
}

// Asks again whenever the period changes with both ends filled; an answer for an older period is
// dropped, and a cleared field leaves the page as it was.
export function useMarginReport(from: string, to: string): MarginReportState {
  const [state, setState] = useState<MarginReportState>({ report: null, loading: true, error: null });
  useEffect(() => {
    if (from === "" || to === "") return;
    let current = true;
    const timer = setTimeout(() => {
      setState((previous) => ({ ...previous, loading: true, error: null }));
      serviceOrdersApi.getServiceOrderReport(from, to).then(
        (report) => current && setState({ report, loading: false, error: null }),
        (error: unknown) => current && setState((previous) => ({ ...previous, loading: false, error: marginErrorText(error) })),
      );
    }, 0);
    return () => {
      current = false;
      clearTimeout(timer);
    };
  }, [from, to]);
  return state;
}
