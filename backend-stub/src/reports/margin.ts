// The margin report: net revenue, cost and margin of the lines sold in a period, grouped by
// product, category or day. A line's cost is the one recorded with the sale, so a later cost never
// rewrites a past margin; a line whose cost was unknown when it was sold stays out of the margin
// (it would invent profit) and is listed apart. Card fees come from the finance module, which this
// stand-in does not keep, so the fee is zero and its source "none".

import type { StubSale } from "../sales/records.js";
import { shopDay } from "./period.js";
import { cents, netLineCents } from "./sales-figures.js";
import type { Product } from "../records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { products: Product[] };

export const MARGIN_GROUPINGS = ["product", "category", "day"] as const;
export type MarginGroupBy = (typeof MARGIN_GROUPINGS)[number];

interface Measures {
  quantity: number;
  revenue: number;
  cost: number;
}

interface SoldLine {
  key: string;
  label: string;
  quantity: number;
  revenue: number;
  cost: number | null;
}

function soldLines(state: State, sales: readonly StubSale[], groupBy: MarginGroupBy): SoldLine[] {
  // Each product looked up once per report (the first of an id, as a search finds it), not once per line of a year.
  const products = new Map<string, Product>();
  for (const product of state.products) if (!products.has(product.id)) products.set(product.id, product);
  return sales.flatMap((sale) => {
    const net = netLineCents(sale);
    const day = groupBy === "day" ? shopDay(sale.date) : "";
    return sale.items.map((item, index) => {
      const product = products.get(item.productId);
      const unitCost = item.unitCost ?? null;
      const category = product?.category || "Sem categoria";
      const [key, label] =
        groupBy === "product" ? [item.productId, item.productName] : groupBy === "category" ? [category, category] : [day, day];
      return {
        key,
        label,
        quantity: Math.round(item.quantity * 1000),
        revenue: net[index]!,
        cost: unitCost === null ? null : cents(item.quantity * unitCost),
      };
    });
  });
}

const percentOf = (part: number, whole: number) => (whole === 0 ? null : Math.round((part / whole) * 10000) / 100);

function measuresOut(m: Measures) {
  const margin = m.revenue - m.cost;
  return {
    quantity: m.quantity / 1000,
    revenue: m.revenue / 100,
    cost: m.cost / 100,
    margin: margin / 100,
    marginPercent: percentOf(margin, m.revenue),
    cardFee: 0,
    marginAfterFee: margin / 100,
    marginAfterFeePercent: percentOf(margin, m.revenue),
  };
}

function groupLines(lines: readonly SoldLine[]) {
  const groups = new Map<string, { label: string } & Measures>();
  for (const line of lines) {
    const group = groups.get(line.key) ?? { label: line.label, quantity: 0, revenue: 0, cost: 0 };
    group.quantity += line.quantity;
    group.revenue += line.revenue;
    group.cost += line.cost ?? 0;
    groups.set(line.key, group);
  }
  return [...groups.entries()];
}

export function marginTotals(state: State, sales: readonly StubSale[]) {
  return totalsOf(soldLines(state, sales, "product").filter((line) => line.cost !== null));
}

// The totals of the lines with a cost: the same whatever the grouping.
function totalsOf(withCost: readonly SoldLine[]) {
  const sum = (key: keyof Measures) => withCost.reduce((total, line) => total + (line[key] as number), 0);
  const { quantity: _quantity, ...totals } = measuresOut({ quantity: 0, revenue: sum("revenue"), cost: sum("cost") });
  return totals;
}

export function marginReport(state: State, sales: readonly StubSale[], groupBy: MarginGroupBy, financeEnabled: boolean) {
  const lines = soldLines(state, sales, groupBy);
  const withCost = lines.filter((line) => line.cost !== null);
  const withoutCost = lines.filter((line) => line.cost === null);
  const rows = groupLines(withCost).map(([key, group]) => ({ key, label: group.label, ...measuresOut(group) }));
  const withoutCostRows = groupLines(withoutCost).map(([key, group]) => ({
    key,
    label: group.label,
    quantity: group.quantity / 1000,
    revenue: group.revenue / 100,
  }));
  const withoutCostRevenue = withoutCost.reduce((sum, line) => sum + line.revenue, 0);
  return {
    groupBy,
    rows,
    totals: totalsOf(withCost),
    withoutCost: { revenue: withoutCostRevenue / 100, rows: withoutCostRows },
    revenue: lines.reduce((sum, line) => sum + line.revenue, 0) / 100,
    financeEnabled,
    feeSource: "none",
  };
}
