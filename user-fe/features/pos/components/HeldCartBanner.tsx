"use client";

import { Button } from "@/ui";
import { POS_TEXTS } from "../texts";

// The recovered cart on screen may already be on record: it stays as it was until confirmed or put
// aside, and the banner says why.
export function HeldCartBanner({ onPutAside }: { onPutAside: () => void }) {
  return (
    <div role="status" className="flex flex-wrap items-center justify-between gap-3 rounded-[var(--radius)] border border-status-pending/30 bg-status-pending-bg px-4 py-2 text-sm">
      <p className="max-w-prose">{POS_TEXTS.heldAsRecorded}</p>
      <Button size="sm" variant="secondary" onClick={onPutAside}>
        {POS_TEXTS.putAside}
      </Button>
    </div>
  );
}
