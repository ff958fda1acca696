import { cn } from "@/shared/format";
import { STATUS_TONE_CLASSES } from "@/ui";
import type { TwoPartPartStatus } from "../records";
import { partStatus, type PartTone } from "../rules";

const TONES: Record<PartTone, string> = {
  neutral: STATUS_TONE_CLASSES.neutral,
  pending: STATUS_TONE_CLASSES.pending,
  success: STATUS_TONE_CLASSES.authorized,
};

export function PartBadge({ status, method }: { status: TwoPartPartStatus; method: string | null }) {
  const { label, tone } = partStatus(status, method);
  return <span data-tone={tone} className={cn("inline-flex w-fit items-center whitespace-nowrap rounded-full px-2.5 py-0.5 text-xs font-medium", TONES[tone])}>{label}</span>;
}
