import type { ReactNode } from "react";
import { cn } from "@/shared/format";
import type { Tone } from "../rules";

const TONE_CLASSES: Record<Tone, string> = {
  pending: "text-status-pending",
  rejected: "text-status-rejected",
  authorized: "text-status-authorized",
};

export function ToneText({ tone, children, className }: { tone: Tone; children: ReactNode; className?: string }) {
  return (
    <span data-tone={tone} className={cn("text-sm font-medium", TONE_CLASSES[tone], className)}>
      {children}
    </span>
  );
}
