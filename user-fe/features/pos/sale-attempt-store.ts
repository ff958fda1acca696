// The attempt of a sale whose answer has not come yet, kept with the cart it was made for: a
// reload or a crash within the wait must not turn the recovered cart into a second sale.
//
// It lives in IndexedDB, and the sale goes out only once it is committed there. It used to live in
// localStorage, which reaches the disk a moment after it is set: a crash in that moment lost the
// key while the cart's older draft survived, and the recovered cart was sent as a new sale.
// After the sale is on record the attempt stays, marked recorded, until the next cart starts: the
// removal of the cart's draft from localStorage may itself be lost in a crash, and the draft
// found then is known as the sale already recorded.

import { dropKeptRecord, keepRecord, readKeptRecord } from "@/shared/offline";
import { DRAFT_MAX_AGE_MS, readDraft, removeDraft } from "@/ui";
import type { CartState } from "./cart";
import type { SaleAttempt } from "./rules";

// Where older versions kept the attempt; read once and moved. Nothing is written there any more:
// in the shell's engine localStorage reaches the disk only a moment after it is set, so a sale
// posted after a write there could come back after a power cut as a cart never sent.
export const LEGACY_SALE_ATTEMPT_KEY = "pos-draft:attempt";
export const KEPT_SALE_KEY = "counter:sale-attempt";
// How long a confirmation waits for the attempt to be on disk. A busy disk or a stalled web view
// takes seconds; past this the sale is not sent at all and the cashier is told, with the cart
// kept, rather than sent with no key on disk.
const KEEP_LIMIT_MS = 15_000;
// Reading it back as the counter opens may wait longer: the database opens with everything else
// then, and on a busy computer that took more than the keep's limit. An attempt given up for lost
// there made the recovered cart a new sale beside the one the server may hold. Until the read
// settles the cart is simply not offered yet; the counter sells meanwhile.
const READ_LIMIT_MS = 30_000;

export interface KeptSale {
  attempt: SaleAttempt;
  // The cart as it was confirmed; null for an attempt moved from an older version, whose cart is
  // the draft beside it.
  cart: CartState | null;
  recorded: boolean;
  // For a sale on record, what its finished view showed, until the cashier has seen it.
  finished?: unknown;
}

interface StoredSale extends KeptSale {
  savedAt: number;
}

function isSaleAttempt(value: unknown): value is SaleAttempt {
  if (typeof value !== "object" || value === null) return false;
  const { path, id, fingerprint } = value as Record<string, unknown>;
  return (path === "online" || path === "offline") && typeof id === "string" && typeof fingerprint === "string";
}

function isCart(value: unknown): value is CartState {
  return typeof value === "object" && value !== null && Array.isArray((value as Partial<CartState>).items);
}

function storedSale(value: unknown): StoredSale | null {
  if (typeof value !== "object" || value === null) return null;
  const { savedAt, attempt, cart, recorded, finished } = value as Record<string, unknown>;
  if (typeof savedAt !== "number" || !isSaleAttempt(attempt)) return null;
  const sale: StoredSale = { savedAt, attempt, cart: isCart(cart) ? cart : null, recorded: recorded === true };
  if (sale.recorded && finished !== undefined && finished !== null) sale.finished = finished;
  return sale;
}

function withinLimit<T>(work: Promise<T>, limitMs: number): Promise<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const limit = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new Error("IndexedDB did not answer")), limitMs);
  });
  return Promise.race([work, limit]).finally(() => clearTimeout(timer));
}

function readLegacy(now: number): SaleAttempt | null {
  const stored = readDraft<unknown>(LEGACY_SALE_ATTEMPT_KEY, now);
  if (stored.kind === "expired") removeDraft(LEGACY_SALE_ATTEMPT_KEY);
  return stored.kind === "fresh" && isSaleAttempt(stored.data) ? stored.data : null;
}

const ignore = () => undefined;

// Answers true once the attempt is committed to disk: only then may the sale be sent. False when
// the database refused or did not answer within the limit; the sale must then not go out. The
// write may still land later: an attempt never sent is then forgotten (`forgetSaleAttempt`, which
// runs after it), one sent before keeps the copy already on disk.
export async function keepSaleAttempt(attempt: SaleAttempt, cart: CartState, now = Date.now(), limitMs = KEEP_LIMIT_MS): Promise<boolean> {
  try {
    await withinLimit(keepRecord(KEPT_SALE_KEY, { savedAt: now, attempt, cart, recorded: false } satisfies StoredSale), limitMs);
    removeDraft(LEGACY_SALE_ATTEMPT_KEY);
    return true;
  } catch {
    return false;
  }
}

// The sale is on record (on the server or in this computer's queue), with what its finished view
// shows when it is known.
export function keepSaleRecorded(attempt: SaleAttempt, cart: CartState, finished?: unknown, now = Date.now()): void {
  removeDraft(LEGACY_SALE_ATTEMPT_KEY);
  const sale: StoredSale = { savedAt: now, attempt, cart, recorded: true };
  if (finished !== undefined) sale.finished = finished;
  keepRecord(KEPT_SALE_KEY, sale).catch(ignore);
}

// The cashier has seen the recorded sale: a restart no longer tells it.
export function acknowledgeRecordedSale(): void {
  readKeptRecord(KEPT_SALE_KEY)
    .then((value) => {
      const stored = storedSale(value);
      if (!stored?.recorded || stored.finished === undefined) return;
      const { finished: _seen, ...rest } = stored;
      return keepRecord(KEPT_SALE_KEY, rest);
    })
    .catch(ignore);
}

export function forgetSaleAttempt(): void {
  removeDraft(LEGACY_SALE_ATTEMPT_KEY);
  dropKeptRecord(KEPT_SALE_KEY).catch(ignore);
}

// The attempt kept from before a reload or a crash, if any; it ages out with the drafts. An
// attempt an older version left in localStorage is moved to the database on the way.
export async function readKeptSale(now = Date.now()): Promise<KeptSale | null> {
  const legacy = readLegacy(now);
  try {
    let stored = storedSale(await withinLimit(readKeptRecord(KEPT_SALE_KEY), READ_LIMIT_MS));
    if (stored && now - stored.savedAt >= DRAFT_MAX_AGE_MS) {
      dropKeptRecord(KEPT_SALE_KEY).catch(ignore);
      stored = null;
    }
    if (legacy && !stored) stored = { savedAt: now, attempt: legacy, cart: null, recorded: false };
    // The old copy goes only once the new one is on disk.
    if (legacy) keepRecord(KEPT_SALE_KEY, stored).then(() => removeDraft(LEGACY_SALE_ATTEMPT_KEY), ignore);
    if (!stored) return null;
    const { savedAt: _saved, ...sale } = stored;
    return sale;
  } catch {
    return legacy && { attempt: legacy, cart: null, recorded: false };
  }
}
