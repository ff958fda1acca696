import { cn, formatCurrency } from "@/shared/format";
import { differenceTone, type DifferenceTone } from "../rules";
import { CASH_TEXTS } from "../texts";

const DIFFERENCE_TONE_CLASS: Record<DifferenceTone, string> = {
  open: "text-muted",
  neutral: "text-foreground",
  negative: "text-status-rejected",
  positive: "text-status-authorized",
};

export function CashDifference({ value, className }: { value: number | null | undefined; className?: string }) {
  const tone = differenceTone(value);
  return (
    <span data-tone={tone} className={cn("tabular-nums", DIFFERENCE_TONE_CLASS[tone], className)}>
      {tone === "open" ? CASH_TEXTS.differenceOpen : formatCurrency(value as number)}
    </span>
  );
}
