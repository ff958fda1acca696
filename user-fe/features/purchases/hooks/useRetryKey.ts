"use client";

import { useCallback, useRef } from "react";
import { uuidV7 } from "@/shared/offline/uuid";

export interface KeyedSubmission {
  body: string;
  key: string;
}

// A submission sent again unchanged (a retry after a time-out) keeps its key, so the server
// records it once; any change to what is sent makes it another submission with a new key.
export function keyForSubmission(last: KeyedSubmission | null, body: string, makeKey: () => string = uuidV7): KeyedSubmission {
  return last !== null && last.body === body ? last : { body, key: makeKey() };
}

export function useRetryKey(): (body: unknown) => string {
  const last = useRef<KeyedSubmission | null>(null);
  return useCallback((body: unknown) => {
    last.current = keyForSubmission(last.current, JSON.stringify(body));
    return last.current.key;
  }, []);
}
