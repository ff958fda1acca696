"use client";

import { Button } from "@/ui";
import { QUOTE_EDITOR_TEXTS as T } from "../editor-texts";

export function QuoteDraftBanner({ onRecover, onDiscard }: { onRecover: () => void; onDiscard: () => void }) {
  return (
    <div role="status" className="flex flex-wrap items-center gap-3 rounded-[var(--radius)] border border-primary/30 bg-primary-soft p-3 text-sm text-primary-soft-fg">
      <p className="min-w-0 flex-1">{T.draftFound}</p>
      <Button type="button" size="sm" onClick={onRecover}>
        {T.recover}
      </Button>
      <Button type="button" size="sm" variant="ghost" onClick={onDiscard}>
        {T.discard}
      </Button>
    </div>
  );
}
