import assert from "node:assert/strict";
import { afterEach, describe, it } from "node:test";
import { endOfShopDay, shopDay, shopDayPlus, shopHour, shopInstant, shopToday, startOfShopDay } from "../src/shop-day.js";

// Instants at the edges of the shop's calendar and the day São Paulo reads at each.
const CASES = [
  { instant: "2026-12-17T01:30:00Z", day: "2026-12-16", hour: 22, plusOne: "2026-12-17", minusThirty: "2026-11-16" },
  { instant: "2026-12-17T02:59:59Z", day: "2026-12-16", hour: 23, plusOne: "2026-12-17", minusThirty: "2026-11-16" },
  { instant: "2026-12-17T03:00:00Z", day: "2026-12-17", hour: 0, plusOne: "2026-12-18", minusThirty: "2026-11-17" },
  { instant: "2027-01-01T02:00:00Z", day: "2026-12-31", hour: 23, plusOne: "2027-01-01", minusThirty: "2026-12-01" },
  { instant: "2028-03-01T01:00:00Z", day: "2028-02-29", hour: 22, plusOne: "2028-03-01", minusThirty: "2028-01-30" },
  { instant: "2026-10-01T02:59:00Z", day: "2026-09-30", hour: 23, plusOne: "2026-10-01", minusThirty: "2026-08-31" },
];

describe("the shop's calendar", () => {
  const zone = process.env.TZ;
  afterEach(() => {
    process.env.TZ = zone;
  });

  for (const computerZone of ["UTC", "Asia/Tokyo", "America/Sao_Paulo"]) {
    it(`reads São Paulo's day and hour with the server on ${computerZone}`, () => {
      process.env.TZ = computerZone;
      for (const row of CASES) {
        const at = new Date(row.instant);
        assert.deepEqual(
          [shopDay(row.instant), shopDay(at.getTime()), shopToday(at), shopHour(at), shopDayPlus(1, at), shopDayPlus(-30, at)],
          [row.day, row.day, row.day, row.hour, row.plusOne, row.minusThirty],
          row.instant,
        );
      }
    });
  }

  it("finds the instant of a wall time, at midnight and one second before it", () => {
    assert.equal(new Date(shopInstant({ year: 2026, month: 12, day: 17, hour: 0, minute: 0, second: 0 })).toISOString(), "2026-12-17T03:00:00.000Z");
    assert.equal(new Date(shopInstant({ year: 2028, month: 2, day: 29, hour: 23, minute: 59, second: 59 })).toISOString(), "2028-03-01T02:59:59.000Z");
  });

  it("bounds a shop's day from its first to its last millisecond", () => {
    assert.equal(new Date(startOfShopDay("2026-12-31")).toISOString(), "2026-12-31T03:00:00.000Z");
    assert.equal(new Date(endOfShopDay("2026-12-31")).toISOString(), "2027-01-01T02:59:59.999Z");
    assert.equal(endOfShopDay("2026-12-31") + 1, startOfShopDay("2027-01-01"));
  });
});
