// The attempt of a sale whose answer has not come yet, kept beside the cart's draft: a reload or a
// crash within the wait must not turn the recovered cart into a second sale.

import { readDraft, removeDraft, writeDraft } from "@/ui";
import type { SaleAttempt } from "./rules";

export const SALE_ATTEMPT_KEY = "pos-draft:attempt";

function isSaleAttempt(value: unknown): value is SaleAttempt {
  if (typeof value !== "object" || value === null) return false;
  const { path, id, fingerprint } = value as Record<string, unknown>;
  return (path === "online" || path === "offline") && typeof id === "string" && typeof fingerprint === "string";
}

// Ages out with the draft it belongs to.
export function readSaleAttempt(now = Date.now()): SaleAttempt | null {
  const stored = readDraft<unknown>(SALE_ATTEMPT_KEY, now);
  if (stored.kind === "expired") removeDraft(SALE_ATTEMPT_KEY);
  return stored.kind === "fresh" && isSaleAttempt(stored.data) ? stored.data : null;
}

export function keepSaleAttempt(attempt: SaleAttempt, now = Date.now()): void {
  writeDraft(SALE_ATTEMPT_KEY, attempt, now);
}

export function forgetSaleAttempt(): void {
  removeDraft(SALE_ATTEMPT_KEY);
}
