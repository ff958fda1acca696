import { formatCurrency } from "@/shared/format";
import { barPercents, CHART_LABEL_SPACE_PX } from "../rules";

export interface BarChartProps {
  data: readonly { label: string; value: number }[];
  height?: number;
}

// Bars of equal width side by side; the tallest fills the bar area, which leaves room for the labels.
export function BarChart({ data, height = 160 }: BarChartProps) {
  const percents = barPercents(data.map((point) => point.value));
  return (
    <div className="flex w-full items-end gap-1" style={{ height }} role="list">
      {data.map((point, index) => (
        <div key={point.label + index} role="listitem" className="flex min-w-0 flex-1 flex-col items-center justify-end gap-1">
          <div className="flex w-full items-end" style={{ height: height - CHART_LABEL_SPACE_PX }}>
            <div
              title={formatCurrency(point.value)}
              aria-label={`${point.label}: ${formatCurrency(point.value)}`}
              data-bar-percent={percents[index]}
              className="w-full rounded-t bg-primary"
              style={{ height: `${percents[index]}%` }}
            />
          </div>
          <span className="w-full truncate text-center text-xs text-muted">{point.label}</span>
        </div>
      ))}
    </div>
  );
}
