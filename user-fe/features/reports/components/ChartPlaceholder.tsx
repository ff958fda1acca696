import { Spinner } from "@/ui";
import { CHART_TEXTS } from "../texts";

// Holds the chart's place while its data is on the way, at the chart's own height.
export function ChartPlaceholder({ height }: { height: number }) {
  return (
    <div role="status" aria-label={CHART_TEXTS.loading} className="flex w-full items-center justify-center rounded bg-surface-2" style={{ height }}>
      <Spinner />
    </div>
  );
}
