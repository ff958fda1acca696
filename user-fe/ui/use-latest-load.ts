"use client";

import { useCallback, useEffect, useRef, useState } from "react";

export type LatestLoadState<T> = { status: "idle" } | { status: "loading" } | { status: "error" } | { status: "ready"; value: T };

export interface LatestLoadOptions {
  // Keep what is shown while a later load runs (a retry, another month) until its answer comes,
  // rather than going back to "loading"; a shown error still gives way to "loading".
  keepShown?: boolean;
  // When the load starts after the key changes: "now" in the same turn (first requests that must
  // leave at once), 0 (the default) on the next tick, or after that many milliseconds, so quick
  // changes (keystrokes of a search) make one load, for the last key.
  delay?: "now" | number;
  // Nothing to load for this key (no text to search, a closed dialog): the state is "idle" and
  // whatever an earlier key still answers is dropped.
  skip?: boolean;
}

export interface LoadSteps<T> {
  // Shows an early value while the load goes on (a table that arrives before the rest); ignored
  // once the load has settled or is no longer the latest.
  show: (value: T) => void;
}

// Loads whenever `key` changes (and on reload); only the latest load may write, so the answer for
// a key no longer wanted (a month left behind) is dropped. `set` changes the value shown without
// loading (a save's answer, a scanner read) and stays until the next answer: a reload asked
// before it still lands, so what it was asked for is not lost. A change made with a function
// applies only to a value already shown.
export function useLatestLoad<T>(
  key: string,
  load: (steps: LoadSteps<T>) => Promise<T>,
  { keepShown = false, delay = 0, skip = false }: LatestLoadOptions = {},
) {
  const [state, setState] = useState<LatestLoadState<T>>(skip ? { status: "idle" } : { status: "loading" });
  const latest = useRef(0);
  const loader = useRef(load);
  loader.current = load;
  const [reloads, setReloads] = useState(0);
  // A load for the current key is due or on its way, also while keepShown holds the last value.
  const [loading, setLoading] = useState(!skip);
  // Reloads asked since the last load started, told when the next one settles or is dropped.
  const waiters = useRef<(() => void)[]>([]);

  useEffect(() => {
    const ticket = ++latest.current;
    const current = () => ticket === latest.current;
    const waiting = waiters.current.splice(0);
    const tell = () => waiting.splice(0).forEach((resolve) => resolve());
    setLoading(!skip);
    if (skip) {
      setState({ status: "idle" });
      tell();
      return;
    }
    setState((shown) => (shown.status === "loading" || (keepShown && shown.status === "ready") ? shown : { status: "loading" }));
    const run = async () => {
      let settled = false;
      const show = (early: T) => !settled && current() && setState({ status: "ready", value: early });
      try {
        const value = await loader.current({ show });
        if (current()) setState({ status: "ready", value });
      } catch {
        if (current()) setState({ status: "error" });
      } finally {
        settled = true;
        if (current()) setLoading(false);
        tell();
      }
    };
    if (delay === "now") void run();
    const timer = delay === "now" ? undefined : setTimeout(() => void run(), delay);
    return () => {
      clearTimeout(timer);
      if (current()) latest.current += 1;
      tell();
    };
  }, [key, reloads, keepShown, delay, skip]);

  // The promise settles once the load it asks for has settled (or was dropped for a later one).
  const reload = useCallback(
    () =>
      new Promise<void>((resolve) => {
        waiters.current.push(resolve);
        setReloads((count) => count + 1);
      }),
    [],
  );
  const set = useCallback((next: T | ((shown: T) => T)) => {
    if (typeof next !== "function") return setState({ status: "ready", value: next });
    const change = next as (shown: T) => T;
    setState((shown) => (shown.status === "ready" ? { status: "ready", value: change(shown.value) } : shown));
  }, []);
  return { state, loading, reload, set };
}
