"use client";

import { useSyncExternalStore } from "react";

// The width from which lists show their table instead of cards: the style sheet's `md`.
const WIDE_SCREEN_QUERY = "(min-width: 48rem)";

export type ScreenWidth = "wide" | "narrow" | "unknown";

function mediaQuery(): MediaQueryList | null {
  return typeof window !== "undefined" && typeof window.matchMedia === "function" ? window.matchMedia(WIDE_SCREEN_QUERY) : null;
}

function subscribe(onChange: () => void): () => void {
  const query = mediaQuery();
  if (query === null) return () => {};
  query.addEventListener("change", onChange);
  return () => query.removeEventListener("change", onChange);
}

function current(): ScreenWidth {
  const query = mediaQuery();
  return query === null ? "unknown" : query.matches ? "wide" : "narrow";
}

// Unknown in the pre-rendered page and wherever the window cannot be asked: the style sheet then
// decides which layout shows.
const prerendered = (): ScreenWidth => "unknown";

// Whether the window is as wide as a list's table needs, following it as it is resized.
export function useScreenWidth(): ScreenWidth {
  return useSyncExternalStore(subscribe, current, prerendered);
}
