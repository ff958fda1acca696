"use client";

import { useEffect, useId, useRef, useState } from "react";
import { cn, formatCurrency, formatDateOnly } from "@/shared/format";
import { chartGeometry } from "../chart";
import type { BalancePoint } from "../records";
import { CHART_TEXTS as T } from "../texts";

export interface BalanceChartProps {
  data: BalancePoint[];
  height?: number;
  caption?: string;
  hideLegend?: boolean;
  className?: string;
}

const FIRST_WIDTH = 640;
const MIN_WIDTH = 280;

export function BalanceLegend() {
  return (
    <span className="flex items-center gap-3 text-xs text-muted">
      <span className="flex items-center gap-1"><svg width="16" height="4" aria-hidden><line x1="0" y1="2" x2="16" y2="2" stroke="currentColor" strokeWidth="2" className="text-primary" /></svg>{T.realized}</span>
      <span className="flex items-center gap-1"><svg width="16" height="4" aria-hidden><line x1="0" y1="2" x2="16" y2="2" stroke="currentColor" strokeWidth="2" strokeDasharray="5 4" opacity="0.7" /></svg>{T.projected}</span>
    </span>
  );
}

// The daily balance drawn by hand: realized solid (red below zero), projected dashed, today marked.
export function BalanceChart({ data, height = 200, caption = T.caption, hideLegend, className }: BalanceChartProps) {
  const box = useRef<HTMLDivElement>(null);
  const [width, setWidth] = useState(FIRST_WIDTH);
  const clipId = useId();

  useEffect(() => {
    const element = box.current;
    if (!element || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(([entry]) => entry && setWidth(Math.max(MIN_WIDTH, Math.round(entry.contentRect.width))));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  if (data.length === 0) return <div ref={box} className={className} />;
  const g = chartGeometry(data, width, height);
  return (
    <div ref={box} className={cn("w-full", className)}>
      <svg role="img" aria-label={caption} width={width} height={height} viewBox={`0 0 ${width} ${height}`}>
        <defs>
          <clipPath id={clipId}>
            <rect x={0} y={g.zeroY} width={width} height={Math.max(0, height - g.zeroY)} />
          </clipPath>
        </defs>
        <line x1={g.left} x2={g.right} y1={g.zeroY} y2={g.zeroY} stroke="currentColor" strokeOpacity={0.2} />
        {g.realizedPath && <path d={g.realizedPath} fill="none" strokeWidth={2} className="stroke-primary" />}
        {g.realizedPath && <path d={g.realizedPath} fill="none" strokeWidth={2} clipPath={`url(#${clipId})`} className="stroke-status-rejected" />}
        {g.projectedPath && <path d={g.projectedPath} fill="none" strokeWidth={2} strokeDasharray="5 4" opacity={0.7} className="stroke-primary" />}
        {g.todayX !== null && <line data-testid="today-marker" x1={g.todayX} x2={g.todayX} y1={12} y2={height - 22} stroke="currentColor" strokeDasharray="2 3" strokeOpacity={0.5} />}
        {g.dot && <circle cx={g.dot.x} cy={g.dot.y} r={3} className={g.dot.negative ? "fill-status-rejected" : "fill-primary"} />}
        {g.labels.map((label) => (
          <text key={label.key} x={label.x} y={height - 6} fontSize={10} textAnchor={label.anchor} fill="currentColor">
            {label.text}
          </text>
        ))}
      </svg>
      {!hideLegend && <BalanceLegend />}
      <table className="sr-only">
        <caption>{caption}</caption>
        <thead>
          <tr>
            <th>{T.day}</th>
            <th>{T.balance}</th>
            <th>{T.situation}</th>
          </tr>
        </thead>
        <tbody>
          {data.map((point) => (
            <tr key={point.date}>
              <td>{formatDateOnly(point.date)}</td>
              <td>{formatCurrency(point.realized ?? point.projected ?? 0)}</td>
              <td>{point.realized !== null ? T.realized : T.projected}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
