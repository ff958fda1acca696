// The idempotency key of a write that moves stock or money. The same submission sent again
// (after a time-out, a dropped connection, a server failure) keeps its key, so the server books
// it once; a changed submission, or one after a definite refusal, gets a new key.

import { ApiError, apiErrorMessage, NetworkError } from "./errors";

export interface KeptSubmission {
  fingerprint: string;
  key: string;
  // The last try under this key may have been booked and nobody has seen what was: the next try
  // goes under the same key whatever it holds, so the server either books it once or says that
  // the key already holds other data, which tells the person the first one may be on record.
  unsettled?: boolean;
  // What the write is about (the installment settled): a key held for one subject is never
  // reused for another.
  subject?: string;
}

export function submissionKeyFor(kept: KeptSubmission | null, fingerprint: string, newKey: () => string, subject?: string): KeptSubmission {
  if (kept && kept.unsettled && kept.subject === subject) return kept;
  return kept && kept.fingerprint === fingerprint ? kept : { fingerprint, key: newKey(), ...(subject === undefined ? {} : { subject }) };
}

// A refusal is final; a lost answer, a server failure or a 409 (the first try still running) may
// have been booked, so the retry must carry the same key.
export function mayHaveBeenBooked(error: unknown): boolean {
  if (error instanceof NetworkError) return true;
  return error instanceof ApiError && (error.status >= 500 || error.status === 409);
}

// The server already holds another body under this key: what was first sent with it is on record
// (or still being handled), so the page says so instead of booking the changed one under a new key.
export const KEY_USED_WITH_OTHER_DATA = "Esta chave de idempotência já foi usada com outros dados.";
export function saysKeyHoldsOtherData(error: unknown): boolean {
  return error instanceof ApiError && error.status === 422 && error.message === KEY_USED_WITH_OTHER_DATA;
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
