// The month's balance series, summed in one pass, against the day-by-day reading it replaces:
// each day's balance as balanceOnCents gives it, and from today on today's balance plus what is
// still pending up to that day, for every month of a small year and the month after it.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { balanceOnCents, balanceSeries, type StoreFinance } from "../src/finance/figures.js";
import { outstandingCents } from "../src/finance/records.js";
import { seedYear } from "../src/seeds/year.js";
import { shopDayPlus, shopToday } from "../src/shop-day.js";
import { createState } from "../src/state.js";

describe("the balance series of a year", () => {
  it("reads every day as the day-by-day sums do", () => {
    const state = createState();
    seedYear(state, { sales: 1_500, instalments: 400, entries: 100 });
    const store: StoreFinance = { setup: state.finance.setups.find((setup) => setup.storeId === "store-1")!, finance: state.finance, storeId: "store-1" };
    const today = shopToday();
    const pendingUpTo = (day: string) =>
      state.finance.titles
        .filter((title) => title.storeId === "store-1")
        .flatMap((title) => title.installments.filter((installment) => outstandingCents(installment) > 0 && installment.dueDate <= day).map((installment) => (title.direction === "receivable" ? 1 : -1) * outstandingCents(installment)))
        .reduce((total, cents) => total + cents, 0);
    const months = new Set(Array.from({ length: 400 }, (_, index) => shopDayPlus(index - 370).slice(0, 7)));
    for (const month of months) {
      const expected = balanceSeries(store, month, today).map(({ date }) => ({
        date,
        realized: date <= today ? balanceOnCents(store, date) : null,
        projected: date === today ? balanceOnCents(store, today) : date > today ? balanceOnCents(store, today) + pendingUpTo(date) : null,
      }));
      assert.deepEqual(balanceSeries(store, month, today), expected, month);
    }
  });
});
