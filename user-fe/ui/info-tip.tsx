"use client";

import { CircleHelp } from "lucide-react";
import { useEffect, useId, useRef, useState, type ReactNode } from "react";
import { cn } from "@/shared/format";

export interface InfoTipProps {
  children: ReactNode;
  label?: string;
  /** Where the popover hangs from the button: its left edge there, or its right edge near it. */
  align?: "left" | "right";
  className?: string;
}

const EDGE_MARGIN = 16;
const POPOVER_WIDTH = 256;

/** The popover's width and left edge in the window, kept 16 px inside both edges. */
export function tipPlacement(buttonLeft: number, windowWidth: number, align: "left" | "right"): { width: number; left: number } {
  const width = Math.min(POPOVER_WIDTH, windowWidth - 2 * EDGE_MARGIN);
  const wanted = align === "left" ? buttonLeft : buttonLeft + 20 - width;
  return { width, left: Math.max(EDGE_MARGIN, Math.min(wanted, windowWidth - EDGE_MARGIN - width)) };
}

// A round help button that toggles its text; it closes on a press outside and on Escape, and its
// click stays inside so it can sit in a label or a clickable row.
export function InfoTip({ children, label = "O que é isto?", align = "left", className }: InfoTipProps) {
  const [open, setOpen] = useState(false);
  const [place, setPlace] = useState<{ width: number; left: number; top: number } | null>(null);
  const root = useRef<HTMLSpanElement>(null);
  const tipId = useId();

  useEffect(() => {
    if (!open) return;
    const outside = (event: Event) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    const escape = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.stopPropagation();
      setOpen(false);
    };
    document.addEventListener("mousedown", outside);
    document.addEventListener("touchstart", outside);
    document.addEventListener("keydown", escape, true);
    return () => {
      document.removeEventListener("mousedown", outside);
      document.removeEventListener("touchstart", outside);
      document.removeEventListener("keydown", escape, true);
    };
  }, [open]);

  return (
    <span ref={root} className={cn("relative inline-flex", className)}>
      <button
        type="button"
        aria-label={label}
        aria-expanded={open}
        aria-describedby={open ? tipId : undefined}
        className="inline-flex size-5 items-center justify-center rounded-full text-muted hover:text-foreground"
        onClick={(event) => {
          event.preventDefault();
          event.stopPropagation();
          const box = event.currentTarget.getBoundingClientRect();
          setPlace({ ...tipPlacement(box.left, window.innerWidth, align), top: box.bottom + 4 });
          setOpen((value) => !value);
        }}
      >
        <CircleHelp className="size-4" aria-hidden />
      </button>
      {open && (
        <span
          id={tipId}
          role="tooltip"
          style={place ? { position: "fixed", left: place.left, top: place.top, width: place.width } : undefined}
          className="absolute left-0 top-6 z-20 w-64 max-w-[calc(100vw-32px)] rounded-md border border-border bg-surface p-3 text-xs font-normal text-foreground shadow-md">
          {children}
        </span>
      )}
    </span>
  );
}
