// The margin report from its kept days against the plain reading it replaces: every finished sale
// of the store and period, in the order recorded, line by line into groups, after each kind of
// change the stand-in's sales go through and over periods that hold whole and part days.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { marginReport, marginTotals, MARGIN_GROUPINGS, type MarginGroupBy } from "../src/reports/margin.js";
import { within, type Period } from "../src/reports/period.js";
import { cents, netLineCents } from "../src/reports/sales-figures.js";
import type { Product } from "../src/records.js";
import type { StubSale } from "../src/sales/records.js";
import { endOfShopDay, shopDay, startOfShopDay } from "../src/shop-day.js";
import { noteStateWrite } from "../src/state-writes.js";

type State = { products: Product[]; sales: StubSale[] };

// The report as it was computed from the lines of the period's sales on every request.
function scanned(state: State, storeId: string, period: Period, groupBy: MarginGroupBy) {
  const products = new Map<string, Product>();
  for (const product of state.products) if (!products.has(product.id)) products.set(product.id, product);
  const sales = state.sales.filter((sale) => sale.storeId === storeId && sale.status !== "cancelada" && within(period, Date.parse(sale.date)));
  const lines = sales.flatMap((sale) => {
    const net = netLineCents(sale);
    return sale.items.map((item, index) => {
      const category = products.get(item.productId)?.category || "Sem categoria";
      const day = shopDay(sale.date);
      const [key, label] = groupBy === "product" ? [item.productId, item.productName] : groupBy === "category" ? [category, category] : [day, day];
      const cost = item.unitCost === null || item.unitCost === undefined ? null : cents(item.quantity * item.unitCost);
      return { key, label, quantity: Math.round(item.quantity * 1000), revenue: net[index]!, cost };
    });
  });
  const grouped = (kept: typeof lines) => {
    const groups = new Map<string, { label: string; quantity: number; revenue: number; cost: number }>();
    for (const line of kept) {
      const group = groups.get(line.key) ?? { label: line.label, quantity: 0, revenue: 0, cost: 0 };
      group.quantity += line.quantity;
      group.revenue += line.revenue;
      group.cost += line.cost ?? 0;
      groups.set(line.key, group);
    }
    return [...groups.entries()];
  };
  const percent = (part: number, whole: number) => (whole === 0 ? null : Math.round((part / whole) * 10000) / 100);
  const measures = (m: { revenue: number; cost: number }) => ({
    revenue: m.revenue / 100,
    cost: m.cost / 100,
    margin: (m.revenue - m.cost) / 100,
    marginPercent: percent(m.revenue - m.cost, m.revenue),
    cardFee: 0,
    marginAfterFee: (m.revenue - m.cost) / 100,
    marginAfterFeePercent: percent(m.revenue - m.cost, m.revenue),
  });
  const withCost = lines.filter((line) => line.cost !== null);
  const withoutCost = lines.filter((line) => line.cost === null);
  const sum = (kept: typeof lines, key: "revenue" | "cost") => kept.reduce((total, line) => total + (line[key] ?? 0), 0);
  return {
    groupBy,
    rows: grouped(withCost).map(([key, group]) => ({ key, label: group.label, quantity: group.quantity / 1000, ...measures(group) })),
    totals: measures({ revenue: sum(withCost, "revenue"), cost: sum(withCost, "cost") }),
    withoutCost: {
      revenue: sum(withoutCost, "revenue") / 100,
      rows: grouped(withoutCost).map(([key, group]) => ({ key, label: group.label, quantity: group.quantity / 1000, revenue: group.revenue / 100 })),
    },
    revenue: sum(lines, "revenue") / 100,
    financeEnabled: false,
    feeSource: "none",
  };
}

// A few days of two stores: discounts shared among lines, quantities in thousandths, costs unknown
// on some lines, and one product sold under two names.
function sampleSales(): StubSale[] {
  let seed = 7;
  const random = () => ((seed = (seed * 16807) % 2147483647) / 2147483647);
  const names = [["p-1", "Café"], ["p-2", "Açúcar"], ["p-3", "Pilha"], ["p-1", "Café 500 g"], ["p-4", "Sem cadastro"]] as const;
  return Array.from({ length: 90 }, (_, n) => {
    const day = `2026-03-0${1 + (n % 4)}`;
    const at = startOfShopDay(day) + Math.floor(random() * 86_399_999);
    const items = Array.from({ length: 1 + (n % 3) }, (_, line) => {
      const [productId, productName] = names[Math.floor(random() * names.length)]!;
      return {
        id: `s${n}:${line}`,
        saleId: `s${n}`,
        productId,
        productName,
        quantity: Math.round(random() * 3000 + 1) / 1000,
        unitPrice: Math.round(random() * 5000 + 1) / 100,
        itemId: null,
        unitCost: random() < 0.2 ? null : Math.round(random() * 3000) / 100,
      };
    });
    const subtotal = items.reduce((total, item) => total + cents(item.quantity * item.unitPrice), 0) / 100;
    const discount = n % 5 === 0 ? Math.round(subtotal * 10) / 100 : 0;
    return {
      id: `s${n}`,
      storeId: n % 7 === 0 ? "store-2" : "store-1",
      date: new Date(at).toISOString(),
      items,
      subtotal,
      discount,
      total: Math.round((subtotal - discount) * 100) / 100,
      status: n % 11 === 0 ? "cancelada" : "autorizada",
    } as StubSale;
  });
}

const products = (): Product[] =>
  [
    { id: "p-1", category: "Mercearia" },
    { id: "p-2", category: "Mercearia" },
    { id: "p-3", category: "" },
  ] as Product[];

const days = (from: string, to: string): Period => ({ from: startOfShopDay(from), to: endOfShopDay(to) });
const PERIODS: [string, Period][] = [
  ["one whole day", days("2026-03-02", "2026-03-02")],
  ["every day", days("2026-03-01", "2026-03-04")],
  ["from a day's noon to another's", { from: startOfShopDay("2026-03-01") + 12 * 3_600_000, to: startOfShopDay("2026-03-03") + 15 * 3_600_000 }],
  ["within one day", { from: startOfShopDay("2026-03-04") + 3_600_000, to: startOfShopDay("2026-03-04") + 20 * 3_600_000 }],
  ["centuries around them", days("0001-01-01", "9999-12-31")],
  ["days without sales", days("2026-04-01", "2026-04-30")],
];

function assertAsScanned(state: State, change: string) {
  for (const [name, period] of PERIODS) {
    for (const storeId of ["store-1", "store-2"]) {
      for (const groupBy of MARGIN_GROUPINGS) {
        const plain = scanned(state, storeId, period, groupBy);
        assert.deepEqual(marginReport(state, storeId, period, groupBy, false), plain, `${change}: ${name}, ${storeId}, by ${groupBy}`);
        assert.deepEqual(marginTotals(state, storeId, period), plain.totals, `${change}: ${name}, ${storeId}, totals`);
      }
    }
  }
}

describe("the margin report from its kept days", () => {
  it("answers as the plain reading of the lines after every change to the sales", () => {
    const state: State = { products: products(), sales: sampleSales() };
    const inRequest = (write: () => void) => {
      noteStateWrite(state);
      write();
      noteStateWrite(state);
    };
    const later = sampleSales().map((sale) => ({ ...sale, id: `later-${sale.id}` }));
    const changes: [string, () => void][] = [
      ["nothing yet", () => {}],
      ["a sale recorded on a day already summed", () => state.sales.push(later[1]!)],
      ["an older sale recorded after newer ones, under another name of its product", () => state.sales.push({ ...later[2]!, date: "2026-03-01T03:00:05.000Z" })],
      ["a sale of the other store recorded", () => state.sales.push(later[7]!)],
      // As the requests that cancel do: the sale changes inside a request that writes.
      ["a sale cancelled", () => inRequest(() => (state.sales[3]!.status = "cancelada"))],
      ["a cancellation undone", () => inRequest(() => (state.sales[11]!.status = "autorizada"))],
      ["a product's category changed", () => (state.products[1]!.category = "Doces")],
      ["the list replaced", () => (state.sales = [later[5]!, ...state.sales.slice(0, 40)])],
      ["the list cut short", () => (state.sales.length = 20)],
      ["a sale recorded after the cut", () => state.sales.push(later[9]!)],
    ];
    for (const [change, make] of changes) {
      make();
      assertAsScanned(state, change);
    }
  });
});
