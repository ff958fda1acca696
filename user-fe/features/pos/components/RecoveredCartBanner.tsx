"use client";

import { Button } from "@/ui";
import { cartItemCount, type CartState } from "../cart";
import { POS_TEXTS } from "../texts";

export interface RecoveredCartBannerProps {
  draft: CartState;
  // The sale was sent and no answer came: it may already be on record.
  maybeRecorded: boolean;
  onRestore: () => void;
  onDiscard: () => void;
}

export function RecoveredCartBanner({ draft, maybeRecorded, onRestore, onDiscard }: RecoveredCartBannerProps) {
  return (
    <div role="status" className="flex flex-wrap items-center justify-between gap-3 rounded-[var(--radius)] border border-status-pending/30 bg-status-pending-bg px-4 py-2 text-sm">
      <div className="space-y-1">
        <p>{POS_TEXTS.recoveredPrefix + " " + POS_TEXTS.recoveredCount(cartItemCount(draft.items))}</p>
        {maybeRecorded && <p className="text-xs">{POS_TEXTS.recoveredMaybeRecorded}</p>}
      </div>
      <div className="flex gap-2">
        <Button size="sm" onClick={onRestore}>
          {POS_TEXTS.recover}
        </Button>
        <Button size="sm" variant="secondary" onClick={onDiscard}>
          {POS_TEXTS.discard}
        </Button>
      </div>
    </div>
  );
}
