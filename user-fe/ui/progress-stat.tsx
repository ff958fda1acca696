import type { ReactNode } from "react";
import { cn, formatPercent } from "@/shared/format";

export interface ProgressStatProps {
  label: ReactNode;
  value: ReactNode;
  percentage: number;
  sub?: ReactNode;
  className?: string;
}

export function ProgressStat({ label, value, percentage, sub, className }: ProgressStatProps) {
  const filled = Math.min(100, Math.max(0, Number.isFinite(percentage) ? percentage : 0));
  return (
    <div className={cn("flex flex-col gap-1.5", className)}>
      <div className="flex items-baseline justify-between gap-2 text-sm">
        <span className="text-muted-fg">{label}</span>
        <span className="font-medium text-foreground">{value}</span>
      </div>
      <div className="h-2 w-full overflow-hidden rounded-full bg-surface-2">
        <div className="h-full rounded-full bg-primary" style={{ width: `${filled}%` }} />
      </div>
      <div className="flex justify-between gap-2 text-xs text-muted">
        <span>{formatPercent(percentage)}</span>
        {sub !== undefined && <span>{sub}</span>}
      </div>
    </div>
  );
}
