"use client";

import { useEffect, useRef } from "react";

export type CounterKey = "F2" | "F3" | "F4" | "F8";
const KEYS: readonly string[] = ["F2", "F3", "F4", "F8"];
const TYPING_TARGETS = new Set(["INPUT", "TEXTAREA", "SELECT"]);

// One listener on the window; keys typed into a field belong to the field.
export function useCounterKeys(onKey: (key: CounterKey) => void) {
  const latest = useRef(onKey);
  latest.current = onKey;
  useEffect(() => {
    function keyDown(event: KeyboardEvent) {
      const target = event.target as HTMLElement | null;
      if (target && TYPING_TARGETS.has(target.tagName)) return;
      // Ctrl+F4 and the like belong to the browser and the desktop, not to the counter.
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      if (!KEYS.includes(event.key)) return;
      event.preventDefault();
      latest.current(event.key as CounterKey);
    }
    window.addEventListener("keydown", keyDown);
    return () => window.removeEventListener("keydown", keyDown);
  }, []);
}
