// The sales index against the plain reading it replaces: every sale sorted newest first (a stable
// sort, so sales of one instant keep the list's order) with its shop day, after each kind of change
// the stand-in's state goes through.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { StubSale } from "../src/sales/records.js";
import { salesBetween, salesNewestFirst } from "../src/sales/sales-index.js";
import { shopDay } from "../src/shop-day.js";

const sale = (id: string, date: string) => ({ id, date, storeId: "store-1" }) as StubSale;
const scanned = (sales: StubSale[]) =>
  [...sales].sort((a, b) => Date.parse(b.date) - Date.parse(a.date)).map((one) => `${one.id} ${shopDay(one.date)}`);
const fromIndex = (sales: StubSale[]) => salesNewestFirst(sales).map(({ sale: one, day }) => `${one.id} ${day}`);
// A sale's date never changes once recorded; the list is added to, replaced or cut.

describe("the sales newest first", () => {
  it("reads as the plain sort after every change", () => {
    let sales = [sale("a", "2026-03-01T12:00:00.000Z"), sale("b", "2026-03-02T02:30:00.000Z"), sale("c", "2026-03-01T12:00:00.000Z")];
    const changes: [string, () => void][] = [
      ["nothing yet", () => {}],
      ["a sale added of an instant already held", () => sales.push(sale("d", "2026-03-01T12:00:00.000Z"))],
      ["older and newer sales added", () => sales.push(sale("e", "2025-12-31T23:59:59.000Z"), sale("f", "2026-12-17T02:59:59.999Z"))],
      ["the list replaced", () => (sales = [sale("g", "2026-01-15T10:00:00.000Z"), ...sales.slice(0, 4)])],
      ["the list cut short", () => (sales.length = 3)],
      ["a sale added after the cut", () => sales.push(sale("h", "2026-01-15T10:00:00.000Z"))],
    ];
    for (const [change, make] of changes) {
      make();
      assert.deepEqual(fromIndex(sales), scanned(sales), change);
    }
  });
});

describe("the sales of a period", () => {
  it("are the sales a plain filter of the instants finds, at and between the bounds", () => {
    const sales = ["2026-03-01T12:00:00.000Z", "2026-03-02T02:30:00.000Z", "2026-03-01T12:00:00.000Z", "2026-02-28T23:59:59.999Z", "2026-03-03T00:00:00.000Z"].map((date, index) => sale(`s${index}`, date));
    const at = (date: string) => Date.parse(date);
    const periods: [string, string][] = [
      ["2026-03-01T12:00:00.000Z", "2026-03-01T12:00:00.000Z"],
      ["2026-03-01T00:00:00.000Z", "2026-03-02T02:30:00.000Z"],
      ["2026-02-01T00:00:00.000Z", "2026-04-01T00:00:00.000Z"],
      ["2026-03-02T02:30:00.001Z", "2026-03-02T23:59:59.999Z"],
      ["2027-01-01T00:00:00.000Z", "2027-12-31T00:00:00.000Z"],
    ];
    for (const [from, to] of periods) {
      const plain = sales.filter((one) => at(one.date) >= at(from) && at(one.date) <= at(to)).map((one) => one.id).sort();
      assert.deepEqual(salesBetween(sales, at(from), at(to)).map((entry) => entry.sale.id).sort(), plain, `${from} to ${to}`);
    }
  });
});
