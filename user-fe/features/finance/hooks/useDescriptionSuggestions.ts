"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import { financeApi } from "../api";
import type { TitleDirection } from "../records";

const SUGGESTION_DELAY_MS = 250;
const MIN_LENGTH = 2;

// Earlier descriptions like the one being typed, asked 250 ms after the last key; the latest
// text wins, a failure shows none, and a suggestion equal to the text is not offered.
export function useDescriptionSuggestions(text: string, direction: TitleDirection) {
  const [items, setItems] = useState<string[]>([]);
  const latest = useRef(0);
  useEffect(() => {
    const ticket = ++latest.current;
    const trimmed = text.trim();
    if (trimmed.length < MIN_LENGTH) {
      setItems([]);
      return;
    }
    const timer = setTimeout(() => {
      financeApi.suggestDescriptions(trimmed, direction).then(
        (found) => ticket === latest.current && setItems(found.filter((item) => item !== text)),
        () => ticket === latest.current && setItems([]),
      );
    }, SUGGESTION_DELAY_MS);
    return () => clearTimeout(timer);
  }, [text, direction]);
  const clear = useCallback(() => {
    latest.current += 1;
    setItems([]);
  }, []);
  return { items, clear };
}
