"use client";

import { useEffect, useRef } from "react";

export type CounterKey = "F2" | "F3" | "F4" | "F8";
const KEYS: readonly string[] = ["F2", "F3", "F4", "F8"];
const TYPING_TARGETS = new Set(["INPUT", "TEXTAREA", "SELECT"]);

// Keys typed into a field belong to the field.
export function isTypingTarget(target: EventTarget | null): boolean {
  return target instanceof HTMLElement && TYPING_TARGETS.has(target.tagName);
}

export function hasModifier(event: KeyboardEvent): boolean {
  return event.ctrlKey || event.altKey || event.metaKey;
}

// One listener on the window.
export function useCounterKeys(onKey: (key: CounterKey) => void) {
  const latest = useRef(onKey);
  latest.current = onKey;
  useEffect(() => {
    function keyDown(event: KeyboardEvent) {
      if (isTypingTarget(event.target)) return;
      // Ctrl+F4 and the like belong to the browser and the desktop, not to the counter.
      if (hasModifier(event)) return;
      if (!KEYS.includes(event.key)) return;
      event.preventDefault();
      latest.current(event.key as CounterKey);
    }
    window.addEventListener("keydown", keyDown);
    return () => window.removeEventListener("keydown", keyDown);
  }, []);
}

// Enter anywhere but on a field or a control of its own, which answer Enter themselves.
export function useEnterKey(onEnter: () => void) {
  const latest = useRef(onEnter);
  latest.current = onEnter;
  useEffect(() => {
    function keyDown(event: KeyboardEvent) {
      if (event.key !== "Enter" || hasModifier(event) || isTypingTarget(event.target)) return;
      if (event.target instanceof HTMLElement && event.target.closest("button, a")) return;
      event.preventDefault();
      latest.current();
    }
    window.addEventListener("keydown", keyDown);
    return () => window.removeEventListener("keydown", keyDown);
  }, []);
}
