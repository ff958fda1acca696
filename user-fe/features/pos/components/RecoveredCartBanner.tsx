"use client";

import { Button } from "@/ui";
import { cartItemCount, type CartState } from "../cart";
import { POS_TEXTS } from "../texts";

export function RecoveredCartBanner({ draft, onRestore, onDiscard }: { draft: CartState; onRestore: () => void; onDiscard: () => void }) {
  return (
    <div role="status" className="flex flex-wrap items-center justify-between gap-3 rounded-[var(--radius)] border border-status-pending/30 bg-status-pending-bg px-4 py-2 text-sm">
      <p>{POS_TEXTS.recoveredPrefix + " " + POS_TEXTS.recoveredCount(cartItemCount(draft.items))}</p>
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
