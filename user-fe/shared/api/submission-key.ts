// The idempotency key of a write that moves stock or money. The same submission sent again
// (after a time-out, a dropped connection, a server failure) keeps its key, so the server books
// it once; a changed submission, or one after a definite refusal, gets a new key.

import { ApiError, apiErrorMessage, NetworkError } from "./errors";

export interface KeptSubmission {
  fingerprint: string;
  key: string;
}

export function submissionKeyFor(kept: KeptSubmission | null, fingerprint: string, newKey: () => string): KeptSubmission {
  return kept && kept.fingerprint === fingerprint ? kept : { fingerprint, key: newKey() };
}

// A refusal is final; a lost answer, a server failure or a 409 (the first try still running) may
// have been booked, so the retry must carry the same key.
export function mayHaveBeenBooked(error: unknown): boolean {
  if (error instanceof NetworkError) return true;
  return error instanceof ApiError && (error.status >= 500 || error.status === 409);
}

// The API client's errors carry the server's words; an offline refusal is a plain Error.
export function failureText(error: unknown, fallback: string): string {
  if (error instanceof ApiError || error instanceof NetworkError) return apiErrorMessage(error, fallback);
  return error instanceof Error && error.message !== "" ? error.message : fallback;
}

export function newIdempotencyKey(): string {
  const cryptoApi = globalThis.crypto as Crypto | undefined;
  if (cryptoApi && typeof cryptoApi.randomUUID === "function") return cryptoApi.randomUUID();
  return Date.now().toString(36) + "-" + Math.random().toString(36).slice(2);
}
