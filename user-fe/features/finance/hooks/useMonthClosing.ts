"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import { settingsApi } from "@/features/settings/api";
import type { CompanySettings } from "@/shared/records";
import { financeApi } from "../api";
import type { ClosingRow } from "../records";

export type MonthClosingState =
  | { status: "loading" }
  | { status: "error" }
  | { status: "ready"; month: string; rows: ClosingRow[]; company: CompanySettings };

// The month's rows and the company (for the printout) at once, on the next tick. Only the latest
// load may write, so the answer of a month no longer selected is dropped.
export function useMonthClosing(month: string) {
  const [state, setState] = useState<MonthClosingState>({ status: "loading" });
  const latest = useRef(0);
  const [reloads, setReloads] = useState(0);

  useEffect(() => {
    const ticket = ++latest.current;
    const current = () => ticket === latest.current;
    setState({ status: "loading" });
    const timer = setTimeout(async () => {
      try {
        const [rows, company] = await Promise.all([financeApi.getMonthClosing(month), settingsApi.getCompanySettings()]);
        if (current()) setState({ status: "ready", month, rows, company });
      } catch {
        if (current()) setState({ status: "error" });
      }
    }, 0);
    return () => {
      clearTimeout(timer);
      if (current()) latest.current += 1;
    };
  }, [month, reloads]);

  const reload = useCallback(() => setReloads((count) => count + 1), []);
  return { state, reload };
}
