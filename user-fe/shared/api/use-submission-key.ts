"use client";

import { useCallback, useRef } from "react";
import { mayHaveBeenBooked, newIdempotencyKey, submissionKeyFor, type KeptSubmission } from "./submission-key";

// The key of the page's pending write. It lives with the page, not with a dialog: a dialog closed
// after a lost answer and opened again for the same request sends it under the same key, so the
// server books it once. A booked write (success) or a definite refusal lets the key go.
export function useSubmissionKey(newKey: () => string = newIdempotencyKey) {
  const kept = useRef<KeptSubmission | null>(null);
  const keyFor = useCallback(
    (body: unknown) => {
      kept.current = submissionKeyFor(kept.current, JSON.stringify(body), newKey);
      return kept.current.key;
    },
    [newKey],
  );
  const settle = useCallback((error: unknown) => {
    if (!mayHaveBeenBooked(error)) kept.current = null;
  }, []);
  const forget = useCallback(() => {
    kept.current = null;
  }, []);
  return { keyFor, settle, forget };
}

export type SubmissionKeyHandle = ReturnType<typeof useSubmissionKey>;
