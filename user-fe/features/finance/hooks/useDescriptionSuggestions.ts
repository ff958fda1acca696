"use client";

import { useCallback } from "react";
import { useLatestLoad } from "@/ui";
import { financeApi } from "../api";
import type { TitleDirection } from "../records";

const SUGGESTION_DELAY_MS = 250;
const MIN_LENGTH = 2;
const NONE: string[] = [];

// Earlier descriptions like the one being typed, asked 250 ms after the last key; the latest
// text wins, a failure shows none, and a suggestion equal to the text is not offered. Those shown
// stay while the next ones are asked.
export function useDescriptionSuggestions(text: string, direction: TitleDirection) {
  const trimmed = text.trim();
  const { state, set } = useLatestLoad(
    direction + ":" + text,
    async () => (await financeApi.suggestDescriptions(trimmed, direction)).filter((item) => item !== text),
    { delay: SUGGESTION_DELAY_MS, keepShown: true, skip: trimmed.length < MIN_LENGTH },
  );
  const clear = useCallback(() => set(NONE), [set]);
  return { items: state.status === "ready" ? state.value : NONE, clear };
}
