"use client";

import { startTransition, useEffect, useState } from "react";

// Three rows of the widest grid: what the operator sees before scrolling.
export const FIRST_SCREENFUL = 18;

// A new list shows its first screenful at once and the rest in a low-priority render after that
// commit, so the answer to a search reaches the screen without waiting for tiles below the fold.
export function useFirstScreenful<T>(items: T[], first = FIRST_SCREENFUL): T[] {
  const [whole, setWhole] = useState<T[] | null>(null);
  useEffect(() => {
    if (items.length <= first) return;
    startTransition(() => setWhole(items));
  }, [items, first]);
  return whole === items || items.length <= first ? items : items.slice(0, first);
}
