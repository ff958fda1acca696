"use client";

import { useEffect, useRef, useState } from "react";
import { useAuth } from "@/shared/session";

// A list that belongs to the signed-in user (the store's features, its permissions): read again
// whenever the user object changes, empty without a user or when the read fails. The loader may
// hand over a list it already trusts (`early`) before its final answer; the final answer replaces
// it. An answer that arrives after the user changed again is dropped.
//
// An answer equal to the list already held keeps that list: the early copy and the answer are
// usually the same, and a new array would re-render every reader of the list (the whole frame and
// the page) just as the page's own answer comes in.
export function useUserScopedList<T>(loader: (early: (list: T[]) => void) => Promise<T[]>): { list: T[]; loading: boolean } {
  const { user } = useAuth();
  const [list, setList] = useState<T[]>([]);
  const [loading, setLoading] = useState(true);
  // Callers hand a new loader on each render; only a new user asks again, with the latest one.
  const latestLoader = useRef(loader);
  useEffect(() => {
    latestLoader.current = loader;
  });

  // Not useLatestLoad: it reads again for every new user object, not a key, and keeps the held list when an answer equals it.
  useEffect(() => {
    const keep = (next: T[]) => setList((held) => (sameList(held, next) ? held : next));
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
        keep(next);
        setLoading(false);
      };
      latestLoader.current(early)
        .catch(() => [] as T[])
        .then((next) => {
          if (cancelled) return;
          keep(next);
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

// The lists are a few dozen small records of plain data (flags, permissions), compared whole.
function sameList<T>(held: readonly T[], next: readonly T[]): boolean {
  return held.length === next.length && JSON.stringify(held) === JSON.stringify(next);
}
