// The scripting handle of the sales resource, reached as `control.sales`.

import type { NfceOutcome, FiscalScript } from "./records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { fiscal: FiscalScript };

export interface SalesControl {
  /**
   * What the state answers when an NFC-e is next sent: for one sale, or (without a sale id) for every
   * sale without an outcome of its own. The default is "authorized". A rejection may carry its reason.
   */
  setNfceOutcome(outcome: NfceOutcome, options?: { saleId?: string; rejectionReason?: string }): void;
  /** Fixes the clock of the fiscal deadlines (30-minute cancellation, 24-hour contingency); null: real time. */
  setNow(time: Date | string | number | null): void;
  /** Moves the fixed clock on (fixing it at the current time first). */
  advanceClock(ms: number): void;
  now(): number;
  /** Whether the national NFS-e system refuses the DANFS-e PDF (answered 422), as it does at times. */
  setNfsePdfRefused(refused: boolean): void;
}

export function createSalesControl(state: State): SalesControl {
  const script = () => state.fiscal;
  return {
    setNfceOutcome(outcome, options = {}) {
      if (options.saleId === undefined) script().defaultOutcome = outcome;
      else script().outcomes.set(options.saleId, outcome);
      if (options.rejectionReason !== undefined) script().rejectionReason = options.rejectionReason;
    },
    setNow(time) {
      if (time === null) script().fixedNow = null;
      else {
        const at = time instanceof Date ? time.getTime() : typeof time === "number" ? time : Date.parse(time);
        if (Number.isNaN(at)) throw new Error(`backend-stub: not a time: ${String(time)}`);
        script().fixedNow = at;
      }
    },
    advanceClock(ms) {
      script().fixedNow = (script().fixedNow ?? Date.now()) + ms;
    },
    now: () => script().fixedNow ?? Date.now(),
    setNfsePdfRefused(refused) {
      script().nfsePdfRefused = refused;
    },
  };
}
