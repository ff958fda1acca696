"use client";

import { useCallback, useEffect, useRef, useState } from "react";

export type LatestLoadState<T> = { status: "loading" } | { status: "error" } | { status: "ready"; value: T };

export interface LatestLoadOptions {
  // Keep what is shown while a later load runs (a retry, another month) until its answer comes,
  // rather than going back to "loading"; a shown error still gives way to "loading".
  keepShown?: boolean;
}

// Loads on the next tick whenever `key` changes (and on reload); only the latest load may write,
// so the answer for a key no longer wanted (a month left behind) is dropped.
export function useLatestLoad<T>(key: string, load: () => Promise<T>, { keepShown = false }: LatestLoadOptions = {}) {
  const [state, setState] = useState<LatestLoadState<T>>({ status: "loading" });
  const latest = useRef(0);
  const loader = useRef(load);
  loader.current = load;
  const [reloads, setReloads] = useState(0);

  useEffect(() => {
    const ticket = ++latest.current;
    const current = () => ticket === latest.current;
    setState((shown) => (keepShown && shown.status === "ready" ? shown : { status: "loading" }));
    const timer = setTimeout(async () => {
      try {
        const value = await loader.current();
        if (current()) setState({ status: "ready", value });
      } catch {
        if (current()) setState({ status: "error" });
      }
    }, 0);
    return () => {
      clearTimeout(timer);
      if (current()) latest.current += 1;
    };
  }, [key, reloads, keepShown]);

  const reload = useCallback(() => setReloads((count) => count + 1), []);
  return { state, reload };
}
