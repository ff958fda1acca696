import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { shopDayPlus, shopToday } from "../src/shop-day.js";
import { seedYear } from "../src/seeds/year.js";
import { MANAGER, useStub } from "./support.js";

// The benchmarks' year must read through the routes as records the routes wrote would: every
// instalment due by today settled with its settlement, the rest open, the expenses paid, and the
// year's sales inside the year.
describe("a busy year seeded for the benchmarks", () => {
  const fx = useStub();
  const sizes = { sales: 730, instalments: 202, entries: 60 };

  const get = async (path: string): Promise<{ total: number }> => {
    const res = await fx.callAs(await fx.signIn(MANAGER), path);
    assert.equal(res.status, 200, `${path}: ${res.status}`);
    return (await res.json()) as { total: number };
  };

  it("lists the year's instalments settled when due by today and open after, each settled one with its settlement", async () => {
    const settledPlans = () => get(`/finance/installments?direction=receivable&status=settled&perPage=1`);
    const openPlans = () => get(`/finance/installments?direction=receivable&pending=true&perPage=1`);
    // The year needs finance started; the demo's own titles are counted before it is added.
    fx.stub.state.finance.setups.push({ storeId: "store-1", financeStartedAt: shopToday(), openingBalanceCents: 0 });
    const demo = { settled: (await settledPlans()).total, open: (await openPlans()).total };
    seedYear(fx.stub.state, sizes);
    const today = shopToday();
    const titles = fx.stub.state.finance.titles.filter((title) => title.id.startsWith("year-"));
    const plans = titles.filter((title) => title.direction === "receivable");
    const instalments = plans.flatMap((title) => title.installments);
    assert.equal(instalments.length, sizes.instalments);
    assert.equal(titles.length - plans.length, sizes.entries);
    const due = instalments.filter((part) => part.dueDate <= today);
    assert.ok(due.length > 0 && due.length < instalments.length, "the year has both settled and open instalments");
    const settled = new Set(fx.stub.state.finance.settlements.map((settlement) => settlement.installmentId));
    for (const part of [...due, ...titles.filter((title) => title.direction === "payable").flatMap((title) => title.installments)]) {
      assert.ok(settled.has(part.id), `${part.id} is paid without a settlement`);
    }

    // Reading the finance also books the year's counter sales as receivables (money of sales made
    // after the start), so the year's plans are at least what the lists gain.
    assert.ok((await settledPlans()).total >= demo.settled + due.length, "every settled instalment of the year is listed");
    assert.ok((await openPlans()).total >= demo.open + instalments.length - due.length, "every open instalment of the year is listed");
  });

  it("puts every sale inside the twelve months that end today, in order, the same on every seeding", async () => {
    seedYear(fx.stub.state, sizes);
    const sales = fx.stub.state.sales.filter((sale) => sale.id.startsWith("year-"));
    assert.equal(sales.length, sizes.sales);
    const days = sales.map((sale) => shopToday(new Date(sale.date)));
    assert.equal(days[0], shopDayPlus(-364));
    assert.equal(days.at(-1), shopToday());
    assert.deepEqual(days, [...days].sort());
    const listed = await get(`/sales?from=${shopDayPlus(-364)}&to=${shopToday()}&perPage=1`);
    const demoInYear = fx.stub.state.sales.filter((sale) => !sale.id.startsWith("year-") && shopToday(new Date(sale.date)) >= shopDayPlus(-364)).length;
    assert.equal(listed.total, sizes.sales + demoInYear);

    const again = structuredClone(sales);
    fx.stub.control.reset();
    seedYear(fx.stub.state, sizes);
    assert.deepEqual(fx.stub.state.sales.filter((sale) => sale.id.startsWith("year-")), again);
  });
});
