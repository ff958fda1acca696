// The accounts list over a small year against the plain reading it replaces: every instalment of
// the store filtered, sorted by due date then id in collation order, then paged. The same ids in
// the same order, and the same total, for each filter and for pages that cut a day in two.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { installmentStatus, outstandingCents } from "../src/finance/records.js";
import { seedYear } from "../src/seeds/year.js";
import { shopDayPlus, shopToday } from "../src/shop-day.js";
import { MANAGER, useStub } from "./support.js";

describe("the accounts list of a year", () => {
  const fx = useStub();

  function scanned(query: URLSearchParams): { ids: string[]; total: number } {
    const today = shopToday();
    const rows = fx.stub.state.finance.titles
      .filter((title) => title.storeId === "store-1" && (query.get("direction") === null || title.direction === query.get("direction")))
      .flatMap((title) => title.installments.map((installment) => ({ title, installment, status: installmentStatus(installment) })))
      .filter(({ status }) => query.get("status") === null || status === query.get("status"))
      .filter(({ installment }) => query.get("overdue") !== "true" || (outstandingCents(installment) > 0 && installment.dueDate < today))
      .filter(({ title }) => query.get("partyId") === null || (title.partyType === "customer" ? title.customerId : null) === query.get("partyId"))
      .filter(({ installment }) => query.get("dueTo") === null || installment.dueDate <= query.get("dueTo")!)
      .filter(({ status }) => query.get("pending") !== "true" || status === "open" || status === "partial")
      .sort((a, b) => a.installment.dueDate.localeCompare(b.installment.dueDate) || a.installment.id.localeCompare(b.installment.id));
    const page = Number(query.get("page") ?? 1);
    const perPage = Number(query.get("perPage") ?? 20);
    return { ids: rows.slice((page - 1) * perPage, page * perPage).map(({ installment }) => installment.id), total: rows.length };
  }

  it("answers each filter and page as the plain reading does", async () => {
    seedYear(fx.stub.state, { sales: 3_000, instalments: 400, entries: 40 });
    const customerId = fx.stub.state.finance.titles.find((title) => title.partyType === "customer" && title.customerId)!.customerId!;
    const manager = await fx.signIn(MANAGER);
    const queries = [
      "page=1&perPage=20",
      // Pages of 7 cut the year's busy days (several sales a day) in two.
      "page=3&perPage=7",
      "page=40&perPage=7",
      "page=143&perPage=7",
      "page=286&perPage=7",
      "direction=receivable&pending=true&page=2&perPage=20",
      "direction=payable&page=1&perPage=50",
      "overdue=true&perPage=1",
      `dueTo=${shopDayPlus(7)}&pending=true&perPage=5`,
      "status=settled&page=5&perPage=13",
      `partyId=${customerId}&perPage=100`,
      "page=999&perPage=20",
    ];
    for (const text of queries) {
      const res = await fx.callAs(manager, `/finance/installments?${text}`);
      assert.equal(res.status, 200, text);
      const answer = (await res.json()) as { data: { id: string }[]; total: number };
      assert.deepEqual({ ids: answer.data.map((row) => row.id), total: answer.total }, scanned(new URLSearchParams(text)), text);
    }
  });
});
