// The balance chart's geometry, apart from drawing: scale, the two series' paths, today's marker,
// the dot of a lone realized point and the day labels.

import type { BalancePoint } from "./records";
import { CHART_TEXTS } from "./texts";

const MARGIN = { left: 8, right: 8, top: 12, bottom: 22 };

interface ChartLabel {
  key: string;
  x: number;
  text: string;
  anchor: "start" | "middle" | "end";
}

export function chartGeometry(data: readonly BalancePoint[], width: number, height: number) {
  const values = data.flatMap((point) => [point.realized, point.projected]).filter((value): value is number => value !== null);
  const top = Math.max(...values, 0);
  const bottom = Math.min(...values, 0);
  const range = top - bottom || 1;
  const plotWidth = width - MARGIN.left - MARGIN.right;
  const plotHeight = height - MARGIN.top - MARGIN.bottom;
  const x = (index: number) => MARGIN.left + (data.length === 1 ? plotWidth / 2 : (index / (data.length - 1)) * plotWidth);
  const y = (value: number) => MARGIN.top + plotHeight - ((value - bottom) / range) * plotHeight;
  const path = (pick: (point: BalancePoint) => number | null) => {
    const points = data.flatMap((point, index) => {
      const value = pick(point);
      return value === null ? [] : [`${x(index)},${y(value)}`];
    });
    return points.length === 0 ? null : "M" + points.join(" L");
  };
  const todayIndex = data.findIndex((point) => point.realized !== null && point.projected !== null);
  const realized = data.map((point, index) => ({ point, index })).filter(({ point }) => point.realized !== null);
  const lone = realized.length === 1 ? realized[0]! : null;
  const dayOf = (point: BalancePoint) => String(Number(point.date.slice(8, 10)));
  const labels: ChartLabel[] = [{ key: "first", x: x(0), text: dayOf(data[0]!), anchor: "start" }];
  if (todayIndex > 0 && todayIndex < data.length - 1) labels.push({ key: "today", x: x(todayIndex), text: CHART_TEXTS.today, anchor: "middle" });
  if (data.length >= 2) labels.push({ key: "last", x: x(data.length - 1), text: dayOf(data[data.length - 1]!), anchor: "end" });
  return {
    left: MARGIN.left,
    right: width - MARGIN.right,
    zeroY: y(0),
    realizedPath: path((point) => point.realized),
    projectedPath: path((point) => point.projected),
    todayX: todayIndex >= 0 ? x(todayIndex) : null,
    dot: lone ? { x: x(lone.index), y: y(lone.point.realized!), negative: lone.point.realized! < 0 } : null,
    labels,
  };
}
