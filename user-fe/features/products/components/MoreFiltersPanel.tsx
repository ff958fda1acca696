"use client";

import { SlidersHorizontal } from "lucide-react";
import { useEffect, useId, useRef, useState } from "react";
import { Button, Checkbox } from "@/ui";
import { PRODUCT_LIST_TEXTS as T } from "../list-texts";

export interface MoreFiltersPanelProps {
  lowStock: boolean;
  onLowStockChange: (lowStock: boolean) => void;
  onClearAll: () => void;
}

// "Mais filtros": a panel under its button that closes on a press outside it.
export function MoreFiltersPanel({ lowStock, onLowStockChange, onClearAll }: MoreFiltersPanelProps) {
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const panelId = useId();
  const lowStockId = useId();

  useEffect(() => {
    if (!open) return;
    const outside = (event: Event) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", outside);
    document.addEventListener("touchstart", outside);
    return () => {
      document.removeEventListener("mousedown", outside);
      document.removeEventListener("touchstart", outside);
    };
  }, [open]);

  return (
    <div ref={root} className="relative">
      <Button variant="secondary" aria-expanded={open} aria-controls={panelId} onClick={() => setOpen((value) => !value)}>
        <SlidersHorizontal className="size-4" aria-hidden />
        {T.moreFilters}
        {lowStock && <span aria-hidden className="size-2 rounded-full bg-primary" />}
      </Button>
      {open && (
        <div
          id={panelId}
          role="region"
          aria-label={T.advancedFilters}
          className="absolute right-0 top-12 z-20 w-64 space-y-3 rounded-[var(--radius)] border border-border bg-surface p-4 shadow-md"
        >
          <p className="text-sm font-semibold">{T.advancedFilters}</p>
          <Checkbox id={lowStockId} label={T.lowStock} checked={lowStock} onChange={(event) => onLowStockChange(event.target.checked)} />
          <Button
            variant="link"
            size="sm"
            onClick={() => {
              onClearAll();
              setOpen(false);
            }}
          >
            {T.clearAll}
          </Button>
        </div>
      )}
    </div>
  );
}
