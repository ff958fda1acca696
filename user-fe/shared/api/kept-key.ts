// The idempotency key of a write whose request carries nothing that tells a retry from a new one
// (registering a boleto, e-mailing it, sending a link). Each scope keeps the key of its unanswered
// write for the life of the page, beyond the dialog that sent it: a retry after a lost answer,
// even from a dialog opened again, is the same write, and the back-end does it once. An answer or
// a definite refusal lets the key go, so the next write is a new one.

import { mayHaveBeenBooked, newIdempotencyKey } from "./submission-key";

const keptKeys = new Map<string, string>();

export async function underKeptKey<T>(scope: string, send: (key: string) => Promise<T>, newKey: () => string = newIdempotencyKey): Promise<T> {
  const key = keptKeys.get(scope) ?? newKey();
  keptKeys.set(scope, key);
  try {
    const answer = await send(key);
    keptKeys.delete(scope);
    return answer;
  } catch (failure) {
    if (!mayHaveBeenBooked(failure)) keptKeys.delete(scope);
    throw failure;
  }
}
