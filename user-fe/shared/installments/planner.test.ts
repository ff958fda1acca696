import { describe, expect, it } from "vitest";
import { checkInstallmentPlan, type PlanFault } from "./plan-check";
import { parseGaps, plannedRows, planDateProblem, redistributeInstallments, remainingCents, suggestInstallments, usualAmountCents, type InstallmentPlanRow, type PlannerSettings } from "./planner";

const rows = (...pairs: [string, number][]): InstallmentPlanRow[] => pairs.map(([dueDate, amount]) => ({ dueDate, amount }));
const settings = (overrides: Partial<PlannerSettings>): PlannerSettings => ({ countText: "3", firstDue: "2025-01-31", mode: "monthly", daysText: "30", gapsText: "", ...overrides });

describe("suggestInstallments", () => {
  it.each<[string, number, number, string, Parameters<typeof suggestInstallments>[3], [string, number][]]>([
    ["100.00 in 3 monthly from 31 January keeps the day where the month has it", 100, 3, "2025-01-31", { mode: "monthly" }, [["2025-01-31", 33.34], ["2025-02-28", 33.33], ["2025-03-31", 33.33]]],
    ["a leap year's February ends on the 29th", 90, 2, "2024-01-31", { mode: "monthly" }, [["2024-01-31", 45], ["2024-02-29", 45]]],
    ["100.00 in 6 gives the leftover centavos to the first rows", 100, 6, "2025-03-10", { mode: "monthly" }, [["2025-03-10", 16.67], ["2025-04-10", 16.67], ["2025-05-10", 16.67], ["2025-06-10", 16.67], ["2025-07-10", 16.66], ["2025-08-10", 16.66]]],
    ["every 30 days, across the change of year", 30, 3, "2025-12-15", { mode: "days", days: 30 }, [["2025-12-15", 10], ["2026-01-14", 10], ["2026-02-13", 10]]],
    ["gaps 15 10 repeat the last one", 40, 4, "2025-03-01", { mode: "gaps", gaps: [15, 10] }, [["2025-03-01", 10], ["2025-03-16", 10], ["2025-03-26", 10], ["2025-04-05", 10]]],
    ["a total below zero is planned as zero", -5, 2, "2025-03-01", { mode: "monthly" }, [["2025-03-01", 0], ["2025-04-01", 0]]],
  ])("%s", (_name, total, count, first, mode, expected) => {
    expect(suggestInstallments(total, count, first, mode)).toEqual(rows(...expected));
  });

  it("0.05 in 10 makes five rows of 0.01 and five of 0.00", () => {
    expect(suggestInstallments(0.05, 10, "2025-03-01", { mode: "monthly" }).map((row) => row.amount)).toEqual([0.01, 0.01, 0.01, 0.01, 0.01, 0, 0, 0, 0, 0]);
  });

  it("a daylight-saving change never moves a date (noon UTC arithmetic)", () => {
    // São Paulo had daylight saving until 2019; 3 November 2018 began one.
    expect(suggestInstallments(20, 2, "2018-11-03", { mode: "days", days: 1 }).map((row) => row.dueDate)).toEqual(["2018-11-03", "2018-11-04"]);
  });
});

describe("the planner's table after a change of its settings", () => {
  it.each<[string, Partial<PlannerSettings>, number]>([
    ["count 1 empties the table", { countText: "1" }, 0],
    ["count 60 gives 60 rows", { countText: "60" }, 60],
    ["count 61 empties the table", { countText: "61" }, 0],
    ["an empty count", { countText: "" }, 0],
    ["no first date", { firstDue: "" }, 0],
    ["a day step of 0", { mode: "days", daysText: "0" }, 0],
    ["a gap of 0 days is refused", { mode: "gaps", gapsText: "0 10" }, 0],
    ["usable gaps", { mode: "gaps", gapsText: "15 10", countText: "4" }, 4],
  ])("%s", (_name, overrides, length) => {
    expect(plannedRows(100, settings(overrides))).toHaveLength(length);
  });
});

describe("parseGaps", () => {
  it.each<[string, number[] | null]>([
    ["15 10", [15, 10]],
    [" 15,10;21/7\t\n3 ", [15, 10, 21, 7, 3]],
    ["  ", null],
    ["", null],
    ["0 10", null],
    ["366", null],
    ["365", [365]],
    ["1.5", null],
    ["10 a", null],
  ])("%j → %j", (text, gaps) => {
    expect(parseGaps(text)).toEqual(gaps);
  });
});

describe("remainingCents and redistributeInstallments", () => {
  const typed = rows(["2025-03-01", 40], ["2025-04-01", 30], ["2025-05-01", 30]);

  it.each<[string, number, InstallmentPlanRow[], Set<number>, number[]]>([
    ["the rest is split over the rows not typed", 120, typed, new Set([0]), [40, 40, 40]],
    ["no centavo left for the other rows: unchanged", 40, typed, new Set([0]), [40, 30, 30]],
    ["the rest passes below zero: unchanged", 30, typed, new Set([0]), [40, 30, 30]],
    ["every row typed: unchanged", 120, typed, new Set([0, 1, 2]), [40, 30, 30]],
    ["odd centavos go to the first free rows", 100, typed, new Set([1]), [35, 30, 35]],
    ["exactly one centavo per free row", 40.02, typed, new Set([0]), [40, 0.01, 0.01]],
  ])("%s", (_name, total, plan, edited, amounts) => {
    expect(redistributeInstallments(total, plan, edited).map((row) => row.amount)).toEqual(amounts);
  });

  it("the difference is counted in centavos, positive when the rows fall short", () => {
    expect(remainingCents(120, typed)).toBe(2000);
    expect(remainingCents(90, typed)).toBe(-1000);
    expect(remainingCents(0.3, rows(["", 0.1], ["", 0.2]))).toBe(0);
  });

  it("the usual amount is the most frequent one, the first on a tie", () => {
    expect(usualAmountCents(rows(["", 33.34], ["", 33.33], ["", 33.33]))).toBe(3333);
    expect(usualAmountCents(rows(["", 10], ["", 20]))).toBe(1000);
    expect(usualAmountCents([])).toBeNull();
  });
});

describe("the checks of a plan before it is submitted", () => {
  const today = "2025-03-10";
  it.each<[string, number, InstallmentPlanRow[], boolean, PlanFault | null]>([
    ["a sound boleto plan", 100, rows(["2025-03-10", 50], ["2025-04-10", 50]), true, null],
    ["one row", 100, rows(["2025-03-10", 100]), true, "too_few"],
    ["a row without a date", 100, rows(["2025-03-10", 50], ["", 50]), true, "undated"],
    ["an impossible date", 100, rows(["2025-03-10", 50], ["2025-02-30", 50]), true, "undated"],
    ["a row of zero", 0.05, rows(["2025-03-10", 0.05], ["2025-04-10", 0]), true, "not_positive"],
    ["a row below zero", 100, rows(["2025-03-10", 110], ["2025-04-10", -10]), true, "not_positive"],
    ["a centavo missing", 100, rows(["2025-03-10", 50], ["2025-04-10", 49.99]), true, "sum"],
    ["0.1 + 0.2 is 0.30 to the centavo", 0.3, rows(["2025-03-10", 0.1], ["2025-04-10", 0.2]), true, null],
    ["a date before today", 100, rows(["2025-03-09", 50], ["2025-04-10", 50]), true, "past"],
    ["two rows on the same day", 100, rows(["2025-04-10", 50], ["2025-04-10", 50]), true, "order"],
    ["dates out of order", 100, rows(["2025-05-10", 50], ["2025-04-10", 50]), true, "order"],
    ["past and unordered dates pass a plan without boletos", 100, rows(["2025-05-10", 50], ["2025-01-10", 50]), false, null],
  ])("%s", (_name, total, plan, boletos, fault) => {
    expect(checkInstallmentPlan(total, plan, { today, boletos })).toBe(fault);
  });

  it("the planner's warning names a past date before an order fault", () => {
    expect(planDateProblem(rows(["2025-05-10", 1], ["2025-01-10", 1]), today)).toBe("past");
    expect(planDateProblem(rows(["2025-05-10", 1], ["2025-04-10", 1]), today)).toBe("order");
    expect(planDateProblem(rows(["2025-05-10", 1], ["", 1], ["2025-06-10", 1]), today)).toBeNull();
  });
});
