"use client";

import { startTransition, useEffect, useLayoutEffect, useRef, useState } from "react";

// Three rows of the widest grid: what the operator sees before scrolling.
export const FIRST_SCREENFUL = 18;

export interface Screenful<T> {
  // What the list shows now.
  shown: T[];
  // The places after `shown` that still hold the list shown before, to be kept hidden.
  held: T[];
}

// A new list shows its first screenful at once and the rest in a low-priority render after that
// commit, so the answer to a search reaches the screen without waiting for tiles below the fold.
// Meanwhile the places below the fold keep what they showed, hidden: removing them with the first
// commit and building them again with the second cost more than the first screenful itself.
export function useFirstScreenful<T>(items: T[], first = FIRST_SCREENFUL): Screenful<T> {
  const [whole, setWhole] = useState<T[] | null>(null);
  const committed = useRef<readonly T[]>([]);
  useEffect(() => {
    if (items.length <= first) return;
    startTransition(() => setWhole(items));
  }, [items, first]);
  const complete = whole === items || items.length <= first;
  const shown = complete ? items : items.slice(0, first);
  const held = complete ? [] : committed.current.slice(first, items.length);
  useLayoutEffect(() => {
    committed.current = held.length === 0 ? shown : [...shown, ...held];
  });
  return { shown, held };
}
