import { describe, expect, it } from "vitest";
import { PLANNER_TEXTS } from "@/shared/installments";
import { blocksSaving, localMidnight, parseSiteBoletoNumbers, partStatus, readPercent, tabFromQuery } from "./rules";
import { scheduleProblem } from "./charge-check";
import { CHARGE_TEXTS as T } from "./texts";

describe("complementary billing rules", () => {
  it.each<[string, number | null]>([
    ["25", 25],
    ["12,5", 12.5],
    ["12.5", 12.5],
    ["100", 100],
    ["0", null],
    ["120", null],
    ["1,2,3", null],
    ["", null],
    ["0x10", null],
    ["1e1", null],
    ["12,345", null],
    ["12abc", null],
  ])("the percentage %j reads %s", (typed, expected) => expect(readPercent(typed)).toBe(expected));

  it.each<[string | null, string]>([
    ["calculos", "calculos"],
    ["conciliacao", "conciliacao"],
    ["outra", "calcular"],
    [null, "calcular"],
  ])("the tab of aba=%s is %s", (aba, tab) => expect(tabFromQuery(aba)).toBe(tab));

  it("site numbers: distinct pieces, digits only, leading zeros gone but a lone 0 kept", () => {
    expect(parseSiteBoletoNumbers("02753, 2753 2754")).toEqual(["2753", "2754"]);
    expect(parseSiteBoletoNumbers(" 0 ;; 00 ,12 ")).toEqual(["0", "12"]);
    expect(parseSiteBoletoNumbers(" , ")).toEqual([]);
  });

  it("only a price divergence lets a calculation be saved; the parts' status words by method", () => {
    expect(blocksSaving([{ code: "price_mismatch", severity: "blocking" }, { code: "x", severity: "warning" }])).toBe(false);
    expect(blocksSaving([{ code: "item_not_on_order", severity: "blocking" }])).toBe(true);
    expect([partStatus("a_cobrar", null), partStatus("cobrada", "pix"), partStatus("cobrada", "boleto"), partStatus("cobrada", "ted"), partStatus("paga", "pix")]).toEqual([
      { label: "A cobrar", tone: "neutral" },
      { label: "Cobrada (Pix)", tone: "pending" },
      { label: "Cobrada (boleto)", tone: "pending" },
      { label: "Cobrada", tone: "pending" },
      { label: "Paga", tone: "success" },
    ]);
  });

  it("the list's period runs from the local midnight of its first day to the local midnight after its last", () => {
    expect(localMidnight("2026-03-01")).toBe(new Date(2026, 2, 1).toISOString());
    expect(localMidnight("2026-02-28", true)).toBe(new Date(2026, 2, 1).toISOString());
    expect(localMidnight("")).toBeUndefined();
  });

  it.each<[string, Parameters<typeof scheduleProblem>[0], boolean, string | null]>([
    ["one centavo short", { mode: "plan", rows: [{ dueDate: "2099-01-10", amount: 50 }, { dueDate: "2099-02-10", amount: 49.99 }] }, true, "soma"],
    ["a single row", { mode: "plan", rows: [{ dueDate: "2099-01-10", amount: 100 }] }, true, "soma"],
    ["a boleto before today", { mode: "plan", rows: [{ dueDate: "2026-03-09", amount: 50 }, { dueDate: "2099-02-10", amount: 50 }] }, true, PLANNER_TEXTS.past],
    ["boletos out of order", { mode: "plan", rows: [{ dueDate: "2099-02-10", amount: 50 }, { dueDate: "2099-01-10", amount: 50 }] }, true, PLANNER_TEXTS.order],
    ["Pix out of order", { mode: "plan", rows: [{ dueDate: "2099-02-10", amount: 50 }, { dueDate: "2099-01-10", amount: 50 }] }, false, null],
    ["a zero row", { mode: "plan", rows: [{ dueDate: "2099-01-10", amount: 100 }, { dueDate: "2099-02-10", amount: 0 }] }, true, T.emptyRow],
    ["an undated row", { mode: "plan", rows: [{ dueDate: "", amount: 50 }, { dueDate: "2099-02-10", amount: 50 }] }, true, T.undatedRow],
    ["no single due date", { mode: "single", dueDate: "" }, true, T.noDue],
    ["a single due date before today", { mode: "single", dueDate: "2026-03-09" }, false, T.pastDue],
    ["a single due date today", { mode: "single", dueDate: "2026-03-10" }, true, null],
  ])("a schedule with %s", (_name, schedule, boletos, expected) => {
    expect(scheduleProblem(schedule, 100, { today: "2026-03-10", boletos, sumText: "soma" })).toBe(expected);
  });
});
