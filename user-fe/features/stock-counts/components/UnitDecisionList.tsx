import type { ReactNode } from "react";
import type { StockCountPreviewUnit, UnitDecision } from "../api";
import { UnitDecision as Decision } from "../api";
import type { UnitDecisions } from "../rules";
import { STOCK_COUNT_TEXTS as T } from "../texts";

export interface UnitDecisionListProps {
  title: string;
  note: string;
  units: readonly StockCountPreviewUnit[];
  adjustLabel: string;
  describe: (unit: StockCountPreviewUnit) => ReactNode;
  decisions: UnitDecisions;
  onDecide: (itemId: string, decision: UnitDecision) => void;
}

// One row per unit with its two choices; nothing is chosen until the user decides.
export function UnitDecisionList({ title, note, units, adjustLabel, describe, decisions, onDecide }: UnitDecisionListProps) {
  if (units.length === 0) return null;
  return (
    <section className="space-y-2">
      <h3 className="text-sm font-semibold">{title}</h3>
      <p className="text-xs text-muted">{note}</p>
      <ul className="divide-y divide-border rounded-md border border-border">
        {units.map((unit) => (
          <li key={unit.itemId} className="flex flex-wrap items-center justify-between gap-3 px-3 py-2 text-sm">
            <div>{describe(unit)}</div>
            <fieldset className="flex gap-4" aria-label={unit.label}>
              {[
                [Decision.ADJUST, adjustLabel],
                [Decision.KEEP, T.keep],
              ].map(([decision, label]) => (
                <label key={decision} className="flex cursor-pointer items-center gap-1">
                  <input
                    type="radio"
                    name={`decision-${unit.itemId}`}
                    checked={decisions[unit.itemId] === decision}
                    onChange={() => onDecide(unit.itemId, decision as UnitDecision)}
                  />
                  {label}
                </label>
              ))}
            </fieldset>
          </li>
        ))}
      </ul>
    </section>
  );
}
