"use client";

import { useCallback, useRef } from "react";
import { uuidV7 } from "@/shared/offline";
import { mayHaveBeenBooked, submissionKeyFor, type KeptSubmission } from "../submission-key";

export function useSubmissionKey() {
  const kept = useRef<KeptSubmission | null>(null);
  const keyFor = useCallback((body: unknown) => {
    kept.current = submissionKeyFor(kept.current, JSON.stringify(body), uuidV7);
    return kept.current.key;
  }, []);
  const settle = useCallback((error: unknown) => {
    if (!mayHaveBeenBooked(error)) kept.current = null;
  }, []);
  return { keyFor, settle };
}
