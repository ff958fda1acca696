"use client";

import { useEffect, useRef, useState } from "react";
import { useAuth } from "@/shared/session";

// A list that belongs to the signed-in user (the store's features, its permissions): read again
// whenever the user object changes, empty without a user or when the read fails. The loader may
// hand over a list it already trusts (`early`) before its final answer; the final answer replaces
// it. An answer that arrives after the user changed again is dropped.
export function useUserScopedList<T>(loader: (early: (list: T[]) => void) => Promise<T[]>): { list: T[]; loading: boolean } {
  const { user } = useAuth();
  const [list, setList] = useState<T[]>([]);
  const [loading, setLoading] = useState(true);
  // Callers hand a new loader on each render; only a new user asks again, with the latest one.
  const latestLoader = useRef(loader);
  useEffect(() => {
    latestLoader.current = loader;
  });

  useEffect(() => {
    let cancelled = false;
    const pending = setTimeout(() => {
      if (user === null) {
        setList([]);
        setLoading(false);
        return;
      }
      setLoading(true);
      const early = (next: T[]) => {
        if (cancelled) return;
        setList(next);
        setLoading(false);
      };
      latestLoader.current(early)
        .catch(() => [] as T[])
        .then((next) => {
          if (cancelled) return;
          setList(next);
          setLoading(false);
        });
    }, 0);
    return () => {
      cancelled = true;
      clearTimeout(pending);
    };
  }, [user]);

  return { list, loading };
}
