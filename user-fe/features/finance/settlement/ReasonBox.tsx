"use client";

import { useId } from "react";
import { InfoTip, Label, Textarea } from "@/ui";
import { REASON_MAX_LENGTH } from "./texts";

export interface ReasonBoxProps {
  label: string;
  tipLabel: string;
  tip: string;
  value: string;
  onChange: (value: string) => void;
}

// The written reason of a reversal or a cancellation, with its help tip.
export function ReasonBox({ label, tipLabel, tip, value, onChange }: ReasonBoxProps) {
  const id = useId();
  return (
    <div className="space-y-1">
      <div className="flex items-center gap-1">
        <Label htmlFor={id}>{label}</Label>
        <InfoTip label={tipLabel}>{tip}</InfoTip>
      </div>
      <Textarea id={id} rows={2} className="min-h-0" maxLength={REASON_MAX_LENGTH} value={value} onChange={(event) => onChange(event.target.value)} />
    </div>
  );
}
