// A report's sales of a period, taken from the sales index, against the plain filter they
// replace: the store's sales not cancelled with their instant in the period, in the order they
// were recorded (groups and ties of the reports follow it), over a small year and sales added later.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { finishedSales } from "../src/reports/sales-figures.js";
import { seedYear } from "../src/seeds/year.js";
import { shopDayPlus, startOfShopDay, endOfShopDay } from "../src/shop-day.js";
import { createState } from "../src/state.js";

describe("a report's sales of a period", () => {
  it("are the ones the plain filter finds, in the same order", () => {
    const state = createState();
    seedYear(state, { sales: 2_000, instalments: 40, entries: 10 });
    const plain = (from: number, to: number) =>
      state.sales.filter((sale) => sale.storeId === "store-1" && sale.status !== "cancelada" && Date.parse(sale.date) >= from && Date.parse(sale.date) <= to).map((sale) => sale.id);
    const periods = [
      [startOfShopDay(shopDayPlus(-364)), endOfShopDay(shopDayPlus(0))],
      [startOfShopDay(shopDayPlus(-1)), endOfShopDay(shopDayPlus(-1))],
      [startOfShopDay(shopDayPlus(-40)), startOfShopDay(shopDayPlus(-10)) + 12 * 3_600_000],
    ] as const;
    const check = (when: string) => {
      for (const [from, to] of periods) assert.deepEqual(finishedSales(state, "store-1", { from, to }).map((sale) => sale.id), plain(from, to), `${when}: ${from} to ${to}`);
    };
    check("the seeded year");
    // Sales recorded later, one of them dated in the past, as an offline counter sends it.
    const template = state.sales.find((sale) => sale.storeId === "store-1" && sale.status !== "cancelada")!;
    state.sales.push({ ...structuredClone(template), id: "late-1", date: new Date(startOfShopDay(shopDayPlus(-20)) + 3_600_000).toISOString() });
    state.sales.push({ ...structuredClone(template), id: "late-2", date: new Date(startOfShopDay(shopDayPlus(-1)) + 7_200_000).toISOString() });
    check("after sales were added");
  });
});
