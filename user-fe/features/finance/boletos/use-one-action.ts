"use client";

import { useCallback, useState } from "react";
import { apiErrorMessage } from "@/shared/api";

// One action at a time with its failure in words: what runs (its key, for the busy label) and the
// error of the last one, which the next one clears.
export function useOneAction<Key extends string>() {
  const [running, setRunning] = useState<Key | null>(null);
  const [error, setError] = useState<string | null>(null);
  const run = useCallback(async (kind: Key, work: () => Promise<void>, fallback: string) => {
    setRunning(kind);
    setError(null);
    try {
      await work();
    } catch (failure) {
      setError(apiErrorMessage(failure, fallback));
    } finally {
      setRunning(null);
    }
  }, []);
  return { running, error, setError, run };
}
