"use client";

import { useCallback, useRef } from "react";
import { mayHaveBeenBooked, newIdempotencyKey, submissionKeyFor, type KeptSubmission } from "./submission-key";

export interface SubmissionKeyOptions {
  // After an unknown outcome, keep the key for the next try even when the person changed what
  // they send, until the server's answer settles it: booked (success), or refused (among the
  // refusals, "key used with other data": the first try is on record). A corrected amount then
  // never books a second entry under a new key.
  holdUntilSettled?: boolean;
  // What each write is about; the key is held only for a write about the same subject.
  subjectOf?: (body: unknown) => string;
}

// The key of the page's pending write. It lives with the page, not with a dialog: a dialog closed
// after a lost answer and opened again for the same request sends it under the same key, so the
// server books it once. A booked write (success) or a definite refusal lets the key go.
export function useSubmissionKey(newKey: () => string = newIdempotencyKey, { holdUntilSettled = false, subjectOf }: SubmissionKeyOptions = {}) {
  const kept = useRef<KeptSubmission | null>(null);
  const keyFor = useCallback(
    (body: unknown) => {
      kept.current = submissionKeyFor(kept.current, JSON.stringify(body), newKey, subjectOf?.(body));
      return kept.current.key;
    },
    [newKey, subjectOf],
  );
  const settle = useCallback(
    (error: unknown) => {
      if (!mayHaveBeenBooked(error)) kept.current = null;
      else if (holdUntilSettled && kept.current) kept.current = { ...kept.current, unsettled: true };
    },
    [holdUntilSettled],
  );
  const forget = useCallback(() => {
    kept.current = null;
  }, []);
  return { keyFor, settle, forget };
}

export type SubmissionKeyHandle = ReturnType<typeof useSubmissionKey>;
