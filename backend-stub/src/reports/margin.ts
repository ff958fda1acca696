// The margin report: net revenue, cost and margin of the lines sold in a period, grouped by
// product, category or day. A line's cost is the one recorded with the sale, so a later cost never
// rewrites a past margin; a line whose cost was unknown when it was sold stays out of the margin
// (it would invent profit) and is listed apart. Card fees come from the finance module, which this
// stand-in does not keep, so the fee is zero and its source "none". The lines are summed per
// store and day as sales are recorded (margin-days.ts); a report adds up its period's days. Groups
// come in the order of their first line in the order the sales were recorded, each labelled as
// that line names it.

import type { StubSale } from "../sales/records.js";
import { marginDaysOf, type DaySums, type ProductSums } from "./margin-days.js";
import type { Period } from "./period.js";
import type { Product } from "../records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { products: Product[]; sales: StubSale[] };

export const MARGIN_GROUPINGS = ["product", "category", "day"] as const;
export type MarginGroupBy = (typeof MARGIN_GROUPINGS)[number];

interface Measures {
  quantity: number;
  revenue: number;
  cost: number;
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

const before = (a: ProductSums, b: ProductSums) => a.position < b.position || (a.position === b.position && a.line < b.line);

// The key and label of a product's lines of a day under the grouping.
type GroupOf = (productId: string, sums: ProductSums, day: string) => [key: string, label: string];

function groupingOf(state: State, groupBy: MarginGroupBy): GroupOf {
  if (groupBy === "product") return (productId, sums) => [productId, sums.label];
  if (groupBy === "day") return (_productId, _sums, day) => [day, day];
  // Each product looked up once per report (the first of an id, as a search finds it).
  const products = new Map<string, Product>();
  for (const product of state.products) if (!products.has(product.id)) products.set(product.id, product);
  return (productId) => {
    const category = products.get(productId)?.category || "Sem categoria";
    return [category, category];
  };
}

function groupsOf(days: readonly DaySums[], part: "withCost" | "withoutCost", groupOf: GroupOf): [string, ProductSums][] {
  const groups = new Map<string, ProductSums>();
  for (const { day, [part]: products } of days) {
    for (const [productId, sums] of products) {
      const [key, label] = groupOf(productId, sums, day);
      const group = groups.get(key);
      if (group === undefined) {
        groups.set(key, { ...sums, label });
        continue;
      }
      group.quantity += sums.quantity;
      group.revenue += sums.revenue;
      group.cost += sums.cost;
      if (before(sums, group)) Object.assign(group, { position: sums.position, line: sums.line, label });
    }
  }
  return [...groups.entries()].sort(([, a], [, b]) => (before(a, b) ? -1 : before(b, a) ? 1 : 0));
}

const sumOf = (groups: readonly [string, Measures][], key: keyof Measures) => groups.reduce((total, [, group]) => total + group[key], 0);

// The totals of the lines with a cost: the same whatever the grouping.
function totalsOf(withCost: readonly [string, Measures][]) {
  const { quantity: _quantity, ...totals } = measuresOut({ quantity: 0, revenue: sumOf(withCost, "revenue"), cost: sumOf(withCost, "cost") });
  return totals;
}

const byProduct: GroupOf = (productId, sums) => [productId, sums.label];

export function marginTotals(state: State, storeId: string, period: Period) {
  return totalsOf(groupsOf(marginDaysOf(state, storeId, period), "withCost", byProduct));
}

export function marginReport(state: State, storeId: string, period: Period, groupBy: MarginGroupBy, financeEnabled: boolean) {
  const days = marginDaysOf(state, storeId, period);
  const groupOf = groupingOf(state, groupBy);
  const withCost = groupsOf(days, "withCost", groupOf);
  const withoutCost = groupsOf(days, "withoutCost", groupOf);
  const withoutCostRevenue = sumOf(withoutCost, "revenue");
  return {
    groupBy,
    rows: withCost.map(([key, group]) => ({ key, label: group.label, ...measuresOut(group) })),
    totals: totalsOf(withCost),
    withoutCost: {
      revenue: withoutCostRevenue / 100,
      rows: withoutCost.map(([key, group]) => ({ key, label: group.label, quantity: group.quantity / 1000, revenue: group.revenue / 100 })),
    },
    revenue: (sumOf(withCost, "revenue") + withoutCostRevenue) / 100,
    financeEnabled,
    feeSource: "none",
  };
}
