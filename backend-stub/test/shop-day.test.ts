import assert from "node:assert/strict";
import { afterEach, describe, it } from "node:test";
import { endOfShopDay, shopDay, shopDayPlus, shopHour, shopInstant, shopToday, shopWallTime, startOfShopDay } from "../src/shop-day.js";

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

describe("the shop's wall clock read from the zone's offset", () => {
  // The time-zone data itself, asked instant by instant: what the kept offsets must always give.
  const zoneClock = new Intl.DateTimeFormat("en-US", {
    timeZone: "America/Sao_Paulo", numberingSystem: "latn", calendar: "gregory",
    year: "numeric", month: "numeric", day: "numeric", hour: "numeric", minute: "numeric", second: "numeric", hourCycle: "h23",
  });
  const fromZoneData = (milliseconds: number) => {
    const parts = zoneClock.formatToParts(new Date(milliseconds));
    const part = (type: Intl.DateTimeFormatPartTypes) => Number(parts.find((candidate) => candidate.type === type)?.value);
    return { year: part("year"), month: part("month"), day: part("day"), hour: part("hour"), minute: part("minute"), second: part("second") };
  };

  // Summer time began and ended at midnight until 2019; the local mean time gave way in 1914 at
  // a moment that is no quarter hour; the rest is the busy year of today.
  const SPANS = [
    ["2017-10-10T00:00:00Z", "2017-10-20T00:00:00Z"],
    ["2018-02-14T00:00:00Z", "2018-02-21T00:00:00Z"],
    ["2018-11-01T00:00:00Z", "2018-11-07T00:00:00Z"],
    ["1913-12-31T20:00:00Z", "1914-01-01T08:00:00Z"],
    ["2026-01-01T00:00:00Z", "2026-01-08T00:00:00Z"],
  ] as const;

  for (const [from, to] of SPANS) {
    it(`agrees with the time-zone data at every instant read from ${from} to ${to}`, () => {
      const mismatches: string[] = [];
      // A step that is no divisor of a quarter hour, so the instants fall everywhere within one.
      for (let at = Date.parse(from); at < Date.parse(to); at += 7 * 60_000 + 13_001) {
        for (const instant of [at, at - 1, at + 1]) {
          if (JSON.stringify(shopWallTime(instant)) !== JSON.stringify(fromZoneData(instant))) mismatches.push(new Date(instant).toISOString());
        }
      }
      assert.deepEqual(mismatches.slice(0, 5), []);
    });
  }

  it("reads the midnight of a change of summer time on either side of it", () => {
    // 2018-11-04 00:00 did not happen in São Paulo: 02:59:59.999 UTC is 23:59:59 on the 3rd, 03:00 is 01:00 on the 4th.
    assert.deepEqual(shopWallTime(Date.parse("2018-11-04T02:59:59.999Z")), { year: 2018, month: 11, day: 3, hour: 23, minute: 59, second: 59 });
    assert.deepEqual(shopWallTime(Date.parse("2018-11-04T03:00:00Z")), { year: 2018, month: 11, day: 4, hour: 1, minute: 0, second: 0 });
  });

  it("refuses an instant that is no date, as before", () => {
    assert.throws(() => shopWallTime("não é data"), RangeError);
  });
});
