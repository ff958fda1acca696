import { describe, expect, it } from "vitest";
import { frequencyText, recurrenceActions } from "./recurrence-rules";
import type { Recurrence } from "./records";

describe("recurrence rules", () => {
  it.each<[string, Pick<Recurrence, "frequency" | "dueDay" | "occurrences" | "endDate">, string]>([
    ["weekly leaves the day out", { frequency: "weekly", dueDay: 5, occurrences: null, endDate: null }, "Semanal"],
    ["monthly shows the day", { frequency: "monthly", dueDay: 5, occurrences: null, endDate: null }, "Mensal · dia 5"],
    ["a count wins over the end date", { frequency: "quarterly", dueDay: 31, occurrences: 12, endDate: "2027-01-31" }, "Trimestral · dia 31 · 12x"],
    ["an end date", { frequency: "biweekly", dueDay: null, occurrences: null, endDate: "2026-12-31" }, "Quinzenal · até 31/12/2026"],
  ])("%s", (_name, recurrence, expected) => {
    expect(frequencyText(recurrence)).toBe(expected);
  });

  it("offers what each status allows", () => {
    expect([recurrenceActions("active"), recurrenceActions("paused"), recurrenceActions("completed"), recurrenceActions("ended")]).toEqual([
      ["edit", "pause", "end"],
      ["edit", "resume", "end"],
      ["edit", "end"],
      [],
    ]);
  });
});
