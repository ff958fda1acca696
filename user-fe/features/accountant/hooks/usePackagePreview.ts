"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import { accountantApi } from "../api";
import type { AccountantPackagePreview } from "../records";

export type PreviewState = { status: "loading" } | { status: "error" } | { status: "ready"; month: string; preview: AccountantPackagePreview };

// The preview of the chosen month; only the latest month's answer is taken.
export function usePackagePreview(month: string) {
  const [state, setState] = useState<PreviewState>({ status: "loading" });
  const latest = useRef(0);
  const [reloads, setReloads] = useState(0);

  useEffect(() => {
    const ticket = ++latest.current;
    const current = () => ticket === latest.current;
    setState({ status: "loading" });
    const timer = setTimeout(async () => {
      try {
        const preview = await accountantApi.previewAccountantPackage(month);
        if (current()) setState({ status: "ready", month, preview });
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
