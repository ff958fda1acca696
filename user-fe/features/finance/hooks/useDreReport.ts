"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import { financeApi } from "../api";
import { periodProblem, type DrePeriod } from "../dre-rules";
import type { DreReport } from "../records";

export interface DreState {
  report: DreReport | null;
  loading: boolean;
  failed: boolean;
}

// Each valid period asks once, on the next tick, under a new number; only the latest number's
// answer or failure is taken. An invalid period asks nothing and leaves the last report shown.
export function useDreReport(period: DrePeriod) {
  const [state, setState] = useState<DreState>({ report: null, loading: true, failed: false });
  const latest = useRef(0);
  const [reloads, setReloads] = useState(0);
  const { from, to } = period;
  const valid = periodProblem({ from, to }) === null;

  useEffect(() => {
    if (!valid) {
      // What an earlier period still answers is dropped, so nothing is waited for any more.
      setState((shown) => ({ ...shown, loading: false }));
      return;
    }
    const ticket = ++latest.current;
    const current = () => ticket === latest.current;
    const timer = setTimeout(async () => {
      setState((shown) => ({ ...shown, loading: true }));
      try {
        const report = await financeApi.getDreReport(from, to);
        if (current()) setState({ report, loading: false, failed: false });
      } catch {
        if (current()) setState((shown) => ({ ...shown, loading: false, failed: true }));
      }
    }, 0);
    return () => {
      clearTimeout(timer);
      if (current()) latest.current += 1;
    };
  }, [from, to, valid, reloads]);

  const reload = useCallback(() => setReloads((count) => count + 1), []);
  return { ...state, reload };
}
