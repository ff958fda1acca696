import { afterEach, describe, expect, test, vi } from "vitest";
import {
  addMonths,
  dateOnlyToIso,
  formatDate,
  formatDateOnly,
  formatDateTime,
  formatMonthLabel,
  toDateOnly,
  todayRange,
} from "./dates";
import { shopToday, shopTodayPlusDays } from "./shop-day";

test("the tests run in the shop's time zone", () => {
  expect(Intl.DateTimeFormat().resolvedOptions().timeZone).toBe("America/Sao_Paulo");
});

describe("around midnight in Brazil (UTC-3)", () => {
  test.each([
    // A bare date parsed as a date-time is UTC midnight, the evening before in Brazil.
    [formatDate, "2026-03-01", "28/02/2026"],
    [formatDateOnly, "2026-03-01", "01/03/2026"],
    [formatDateOnly, "2026-03-01T00:00:00.000Z", "01/03/2026"],
    [formatDate, "2026-03-01T02:59:59Z", "28/02/2026"],
    [formatDate, "2026-03-01T03:00:00Z", "01/03/2026"],
    [formatDateTime, "2026-03-01T02:30:00Z", "28/02/2026, 23:30"],
    [formatDateTime, "2026-03-01T13:05:00Z", "01/03/2026, 10:05"],
  ])("%o(%j) = %j", (format, input, expected) => {
    expect(format(input)).toBe(expected);
  });

  test("Date objects are shown as their local day", () => {
    expect(formatDate(new Date(2026, 0, 5, 23, 59))).toBe("05/01/2026");
    expect(formatDateOnly(new Date(2026, 0, 5, 0, 0))).toBe("05/01/2026");
  });

  test("a bare date becomes the ISO instant of its local midnight", () => {
    expect(dateOnlyToIso("2026-03-01")).toBe("2026-03-01T03:00:00.000Z");
  });

  test("a broken date shows nothing instead of failing", () => {
    expect(formatDate("not a date")).toBe("");
    expect(formatDateOnly("")).toBe("");
  });

  test.each(["2024-02-30", "2023-02-29", "2026-04-31", "2026-13-01", "2026-00-10"])(
    "an impossible day %j shows nothing rather than a rolled-over date",
    (bareDate) => {
      expect(formatDateOnly(bareDate)).toBe("");
    },
  );

  test("a real leap day still shows", () => {
    expect(formatDateOnly("2024-02-29")).toBe("29/02/2024");
  });
});

describe("months", () => {
  test.each([
    ["2026-03", "Março de 2026"],
    ["2026-12", "Dezembro de 2026"],
  ])("formatMonthLabel(%j) = %j", (month, label) => {
    expect(formatMonthLabel(month)).toBe(label);
  });

  test.each([
    ["2026-01", 1, "2026-02"],
    ["2026-12", 1, "2027-01"],
    ["2026-01", -1, "2025-12"],
    ["2026-03", -15, "2024-12"],
    ["2026-03", 0, "2026-03"],
  ])("addMonths(%j, %s) = %j", (month, n, expected) => {
    expect(addMonths(month, n)).toBe(expected);
  });
});

describe("today", () => {
  afterEach(() => vi.useRealTimers());

  test("is the shop's calendar day, also late in the evening when UTC is already tomorrow", () => {
    vi.useFakeTimers({ now: new Date("2026-03-01T02:30:00Z") });
    expect(shopToday()).toBe("2026-02-28");
    expect(todayRange()).toEqual({ from: "2026-02-28T00:00:00", to: "2026-02-28T23:59:59" });
    expect(shopTodayPlusDays(1)).toBe("2026-03-01");
    expect(shopTodayPlusDays(-28)).toBe("2026-01-31");
  });

  test("toDateOnly pads month and day", () => {
    expect(toDateOnly(new Date(2026, 0, 5))).toBe("2026-01-05");
  });
});
