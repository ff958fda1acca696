import { TrendingDown, TrendingUp } from "lucide-react";
import { Card, CardContent } from "@/ui";

export interface KpiCardProps {
  label: string;
  value: string;
  delta?: string;
  deltaPositive?: boolean;
  sub?: string;
}

// One figure of a report: its label, the value in large type, and the delta and a note below.
export function KpiCard({ label, value, delta, deltaPositive = false, sub }: KpiCardProps) {
  const Trend = deltaPositive ? TrendingUp : TrendingDown;
  return (
    <Card>
      <CardContent className="space-y-1 pt-4">
        <p className="text-sm text-muted">{label}</p>
        <p className="text-2xl font-semibold tabular-nums">{value}</p>
        {(delta !== undefined || sub !== undefined) && (
          <p className="flex items-center gap-1 text-xs text-muted">
            {delta !== undefined && (
              <span className={deltaPositive ? "flex items-center gap-1 text-status-authorized" : "flex items-center gap-1 text-status-rejected"}>
                <Trend aria-hidden="true" className="size-3.5" />
                {delta}
              </span>
            )}
            {sub !== undefined && <span>{sub}</span>}
          </p>
        )}
      </CardContent>
    </Card>
  );
}
