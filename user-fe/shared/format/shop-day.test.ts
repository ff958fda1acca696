import { describe, expect, it } from "vitest";
import { dayBounds, shopMonthEnd, shopMonthStart, shopToday } from "./shop-day";

describe("the shop's calendar", () => {
  it.each([
    // 22:30 in São Paulo is already the next day in UTC.
    ["2026-12-17T01:30:00Z", "2026-12-16", "2026-12-01", "2026-12-31"],
    ["2026-03-01T02:59:59Z", "2026-02-28", "2026-02-01", "2026-02-28"],
    ["2028-02-10T12:00:00Z", "2028-02-10", "2028-02-01", "2028-02-29"],
    ["2027-01-01T03:00:00Z", "2027-01-01", "2027-01-01", "2027-01-31"],
  ])("at %s today is %s and the month runs %s to %s", (instant, today, start, end) => {
    const now = new Date(instant);
    expect([shopToday(now), shopMonthStart(now), shopMonthEnd(now)]).toEqual([today, start, end]);
  });

  it("bounds a period by its whole first and last day", () => {
    expect(dayBounds("2026-12-01", "2026-12-31")).toEqual({ from: "2026-12-01T00:00:00", to: "2026-12-31T23:59:59" });
  });
});
