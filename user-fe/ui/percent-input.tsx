"use client";

import { PERCENT_TEXTS, readTypedPercent, type PercentRefusal } from "@/shared/format";
import type { InputProps } from "./input";
import { NumberInputShell } from "./number-input-shell";
import { useTypedText } from "./use-formatted-input";

export interface PercentInputProps extends Omit<InputProps, "value" | "defaultValue" | "onChange" | "type"> {
  // The text itself, not a number: a blank percentage ("not charged", "no limit") is not 0, and
  // the form reads it with `readTypedPercent` when it saves, by the same rule the field shows.
  value: string;
  onValueChange?: (text: string) => void;
  // The field's own words for a text it refuses, or for each reason (a percentage the field does
  // not accept counts as out of range).
  message?: string | ((reason: PercentRefusal) => string);
  // A field whose percentage must also be above 0, or below 100, says so here.
  accepts?: (percent: number) => boolean;
}

// A percentage field: what was typed stays exactly as typed, and a text the one rule refuses (no
// number in Brazilian form, outside 0–100, a third decimal) shows the field's message under it.
export function PercentInput({ value, onValueChange, message = PERCENT_TEXTS.refused, accepts, onBlur, ...props }: PercentInputProps) {
  const binding = useTypedText({
    value,
    onValueChange,
    problem: (text) => {
      const typed = readTypedPercent(text);
      if (typed.kind === "blank") return null;
      if (typed.kind === "percent" && (accepts?.(typed.value) ?? true)) return null;
      const reason = typed.kind === "refused" ? typed.reason : "out_of_range";
      return typeof message === "string" ? message : message(reason);
    },
    onBlur,
  });
  return <NumberInputShell type="text" inputMode="decimal" autoComplete="off" {...props} {...binding} />;
}
PercentInput.displayName = "PercentInput";
