"use client";

import { cn } from "@/shared/format";
import { UI_TEXTS } from "./texts";

export interface TextLengthHintProps {
  /** The field's text as typed. */
  text: string;
  max: number;
  id?: string;
  className?: string;
}

// Says how much of a bounded field is used once the text nears the bound, so a paste cut at the
// bound by the input's maxLength does not pass unnoticed. Quiet before that.
export function TextLengthHint({ text, max, id, className }: TextLengthHintProps) {
  const length = [...text.trim()].length;
  if (length < Math.floor(max * 0.8)) return null;
  return (
    <p id={id} aria-live="polite" className={cn("text-xs", length >= max ? "text-status-pending" : "text-muted-fg", className)}>
      {UI_TEXTS.textLength(length, max)}
    </p>
  );
}
