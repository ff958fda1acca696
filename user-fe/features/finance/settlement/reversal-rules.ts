// Which settlements of a title the reversal dialog lists and what each may do. Reversal records
// themselves are never listed as reversible: they only mark the settlement they undo.

import type { Settlement } from "../records";

export type ReversalRow =
  | { settlement: Settlement; state: "reversible" }
  | { settlement: Settlement; state: "side" }
  | { settlement: Settlement; state: "reversed"; reversal: Settlement };

export function reversalRows(settlements: readonly Settlement[]): ReversalRow[] {
  return settlements
    .filter((settlement) => settlement.kind === "payment" && settlement.reversesId === null)
    .map((settlement): ReversalRow => {
      const reversal = settlements.find((other) => other.reversesId === settlement.id);
      if (reversal) return { settlement, state: "reversed", reversal };
      if (settlement.parentSettlementId !== null) return { settlement, state: "side" };
      return { settlement, state: "reversible" };
    });
}

/** The header's second line: "Cliente · parcela 2 · R$ 50,00". */
export function partyLine(partyName: string | null, tail: string): string {
  return (partyName ? partyName + " · " : "") + tail;
}
