"use client";

export interface FiscalOffer {
  // The readiness request has finished (successfully or not).
  loaded: boolean;
  // The store has NFC-e, this platform may issue it and the readiness does not switch it off.
  available: boolean;
  ready: boolean;
  // The first missing readiness item's label, when any.
  missing: string | null;
}

// Placeholder until the store's features and fiscal readiness reach this branch: no NFC-e offer.
export function useFiscalOffer(): FiscalOffer {
  return { loaded: true, available: false, ready: false, missing: null };
}
