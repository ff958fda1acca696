// Money that moved, as every figure of the finance reads it. A settlement counts on its own day,
// and so does its reversal: a receipt of October reversed in December stays in October and leaves
// in December. Only when both fall in the same month do they cancel out there, as if neither had
// happened. Today's balance counts what moved from the finance start on; a reversal sits on the
// side of the start where the settlement it undoes sits, so undoing money that was never in the
// balance (booked before the start, or brought into the history at the start) leaves the balance alone.

import type { FinanceState, StubSettlement } from "./records.js";

export const monthOf = (date: string) => date.slice(0, 7);
export const sum = (values: number[]) => values.reduce((total, value) => total + value, 0);

export interface Ledger {
  all: StubSettlement[];
  byId: Map<string, StubSettlement>;
  /** The reversal of each reversed settlement, by the reversed one's id. */
  reversalOf: Map<string, StubSettlement>;
}

export function ledgerOf(finance: Pick<FinanceState, "settlements">, storeId: string): Ledger {
  const all = finance.settlements.filter((settlement) => settlement.storeId === storeId);
  const byId = new Map(all.map((settlement) => [settlement.id, settlement]));
  const reversalOf = new Map(all.filter((settlement) => settlement.reversesId !== null).map((settlement) => [settlement.reversesId!, settlement]));
  return { all, byId, reversalOf };
}

/** The settlement that decides whether one is in today's balance: itself, or for a reversal the undone one. */
function anchorOf(ledger: Ledger, settlement: StubSettlement): StubSettlement {
  return settlement.reversesId === null ? settlement : (ledger.byId.get(settlement.reversesId) ?? settlement);
}

export const countsInBalance = (ledger: Ledger, settlement: StubSettlement, financeStartedAt: string) => {
  const anchor = anchorOf(ledger, settlement);
  return anchor.history !== true && anchor.settledAt >= financeStartedAt;
};

/** Opening balance plus what moved from the start up to `day`, in centavos. */
export function balanceOn(ledger: Ledger, setup: { financeStartedAt: string; openingBalanceCents: number }, day: string): number {
  const moved = ledger.all.filter((settlement) => settlement.settledAt <= day && countsInBalance(ledger, settlement, setup.financeStartedAt));
  return setup.openingBalanceCents + sum(moved.map((settlement) => settlement.amountCents));
}

/** What moved in the month: every settlement dated in it, less the pairs of a settlement and its reversal both dated in it. */
export function monthMovements(ledger: Ledger, month: string): StubSettlement[] {
  const inMonth = (settlement: StubSettlement | undefined) => settlement !== undefined && monthOf(settlement.settledAt) === month;
  return ledger.all.filter((settlement) => {
    if (!inMonth(settlement)) return false;
    if (settlement.reversesId !== null) return !inMonth(ledger.byId.get(settlement.reversesId));
    return !inMonth(ledger.reversalOf.get(settlement.id));
  });
}
