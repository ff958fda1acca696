"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import { accountantApi } from "../api";
import type { AccountantSettings, SentAccountantPackage } from "../records";

export type AccountantDataState =
  | { status: "loading" }
  | { status: "error" }
  | { status: "ready"; accountant: AccountantSettings | null; sent: SentAccountantPackage[] };

// The accountant and the sent list at once, on the next tick; the list alone again after a send.
export function useAccountantData() {
  const [state, setState] = useState<AccountantDataState>({ status: "loading" });
  const [reloads, setReloads] = useState(0);
  const live = useRef(true);

  useEffect(() => {
    live.current = true;
    setState({ status: "loading" });
    const timer = setTimeout(async () => {
      try {
        const [{ accountant }, sent] = await Promise.all([accountantApi.getAccountant(), accountantApi.listAccountantPackages()]);
        if (live.current) setState({ status: "ready", accountant, sent });
      } catch {
        if (live.current) setState({ status: "error" });
      }
    }, 0);
    return () => {
      clearTimeout(timer);
      live.current = false;
    };
  }, [reloads]);

  const reload = useCallback(() => setReloads((count) => count + 1), []);
  const setAccountant = useCallback((accountant: AccountantSettings) => setState((shown) => (shown.status === "ready" ? { ...shown, accountant } : shown)), []);
  const reloadSent = useCallback(async () => {
    try {
      const sent = await accountantApi.listAccountantPackages();
      if (live.current) setState((shown) => (shown.status === "ready" ? { ...shown, sent } : shown));
    } catch {
      // The list shown stays; the next visit reads it again.
    }
  }, []);
  return { state, reload, setAccountant, reloadSent };
}
