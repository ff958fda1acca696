import { afterEach, describe, expect, it, vi } from "vitest";
import { dayBounds, shopDayOf, shopMonthEnd, shopMonthStart, shopToday, shopTodayPlusDays } from "./shop-day";

// The same table runs under the desktop shell's JavaScript engine (tests/web-engine), whose ICU
// formats dates differently from Node's.
import { SHOP_DAY_CASES } from "./shop-day.cases.testing";

describe("the shop's calendar", () => {
  it.each(SHOP_DAY_CASES)("at $instant today is $today, the month runs $monthStart to $monthEnd", (row) => {
    const now = new Date(row.instant);
    expect({
      today: shopToday(now),
      monthStart: shopMonthStart(now),
      monthEnd: shopMonthEnd(now),
      tomorrow: shopTodayPlusDays(1, now),
      aMonthAgo: shopTodayPlusDays(-30, now),
    }).toEqual({ today: row.today, monthStart: row.monthStart, monthEnd: row.monthEnd, tomorrow: row.tomorrow, aMonthAgo: row.aMonthAgo });
  });

  describe("whatever zone the computer is on", () => {
    const zone = process.env.TZ;
    afterEach(() => {
      process.env.TZ = zone;
      vi.useRealTimers();
    });

    it.each(["UTC", "Asia/Tokyo", "America/Los_Angeles", "Pacific/Kiritimati"])("on %s", (computerZone) => {
      process.env.TZ = computerZone;
      vi.useFakeTimers({ now: new Date("2026-12-17T01:30:00Z") });
      expect([shopDayOf(), shopToday(), shopMonthStart(), shopMonthEnd(), shopTodayPlusDays(15)]).toEqual([
        "2026-12-16",
        "2026-12-16",
        "2026-12-01",
        "2026-12-31",
        "2026-12-31",
      ]);
    });
  });

  it("bounds a period by its whole first and last day", () => {
    expect(dayBounds("2026-12-01", "2026-12-31")).toEqual({ from: "2026-12-01T00:00:00", to: "2026-12-31T23:59:59" });
  });
});
