// The margin report: for the orders delivered in a period, what was billed, what the parts and the
// labour cost, and what is left. A line whose cost is unknown is counted and left out of the sums.

import { isRealizedLine, lineCents, realisedTotals, type StubServiceOrder, type StubServiceOrderLine } from "./records.js";
import { shopDay } from "../shop-day.js";
import type { Product } from "../records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { products: Product[]; serviceOrders: StubServiceOrder[] };

function unitCostOf(state: State, order: StubServiceOrder, line: StubServiceOrderLine): number | null {
  if (line.kind === "part") return line.unitCost;
  const product = state.products.find((p) => p.id === line.productId && p.storeId === order.storeId);
  return product?.cost ?? null;
}

function marginLine(state: State, order: StubServiceOrder) {
  let partsCost = 0;
  let laborCost = 0;
  let unknownCostLines = 0;
  for (const line of order.items.filter(isRealizedLine)) {
    const unitCost = unitCostOf(state, order, line);
    if (unitCost === null) {
      unknownCostLines += 1;
      continue;
    }
    const cost = lineCents({ quantity: line.quantity, unitPrice: unitCost });
    if (line.kind === "part") partsCost += cost;
    else laborCost += cost;
  }
  const revenue = Math.round(realisedTotals(order).total * 100);
  return {
    id: order.id,
    number: order.number,
    deliveredAt: order.deliveredAt as string,
    customerName: order.customer?.name ?? null,
    revenue: revenue / 100,
    billed: order.saleId !== null,
    partsCost: partsCost / 100,
    laborCost: laborCost / 100,
    margin: (revenue - partsCost - laborCost) / 100,
    unknownCostLines,
  };
}

export function marginReport(state: State, storeId: string, from: string, to: string) {
  const lines = state.serviceOrders
    .filter((order) => order.storeId === storeId && order.status === "entregue" && order.deliveredAt !== null)
    .filter((order) => {
      const day = shopDay(order.deliveredAt as string);
      return day >= from && day <= to;
    })
    .sort((a, b) => Date.parse(b.deliveredAt as string) - Date.parse(a.deliveredAt as string))
    .map((order) => marginLine(state, order));
  const sum = (key: "revenue" | "partsCost" | "laborCost" | "margin") => lines.reduce((total, line) => total + Math.round(line[key] * 100), 0) / 100;
  return { totals: { revenue: sum("revenue"), partsCost: sum("partsCost"), laborCost: sum("laborCost"), margin: sum("margin") }, lines };
}
