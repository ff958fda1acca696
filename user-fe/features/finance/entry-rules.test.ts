import { describe, expect, it } from "vitest";
import { checkEntry, deriveEntry, footerFigure, lateChargeSentence, type EntryContext, type EntryForm } from "./entry-rules";
import { ENTRY_ERRORS as E } from "./entry-texts";
import type { FinanceCategory } from "./records";

const TODAY = "2026-03-15";
const WINDOW = "Use uma data entre 15/03/2021 e 15/03/2031.";
const categories: FinanceCategory[] = [
  { id: "c-in", name: "Serviços", direction: "in", parentId: "g", active: true },
  { id: "c-old", name: "Antiga", direction: "in", parentId: "g", active: false },
];
const form = (fields: Partial<EntryForm> = {}): EntryForm => ({
  amountText: "100", description: "", party: null, categoryId: "c-in", documentType: "", method: "", cashAccountId: "acc-1", receipt: "paid",
  competenceDate: TODAY, dueDate: TODAY, plan: false, repeat: false, rows: [], frequency: "monthly", endKind: "none", endDate: "", countText: "",
  interestText: "", penaltyText: "", afterDue: "padrao", afterDueDays: "10", ...fields,
});
const context = (fields: Partial<EntryContext> = {}): EntryContext => ({
  direction: "in", boletoCapable: true, storeReady: true, hasStoreRule: false, customerReady: true, today: TODAY, ...fields,
});
const message = (entry: EntryForm, ctx: EntryContext = context()) => {
  const check = checkEntry(entry, ctx, categories);
  return check.ok ? null : check.message;
};
const body = (entry: EntryForm, ctx: EntryContext = context()) => {
  const check = checkEntry(entry, ctx, categories);
  if (!check.ok) throw new Error(check.message);
  return check.submission.body as unknown as Record<string, unknown>;
};

describe("entry checks", () => {
  it.each<[string, Partial<EntryForm>, Partial<EntryContext>, string]>([
    ["no amount", { amountText: "" }, {}, E.amount],
    ["an amount that is no number", { amountText: "abc" }, {}, E.amount],
    // Nothing typed is dropped or ignored: none of these is read as the number it starts with.
    ["an amount of 1,2,3", { amountText: "1,2,3" }, {}, E.amount],
    ["an amount of 1e15", { amountText: "1e15" }, {}, E.amount],
    ["an amount of 12abc", { amountText: "12abc" }, {}, E.amount],
    ["a negative amount", { amountText: "-5" }, {}, E.amount],
    ["no category", { categoryId: "" }, {}, E.category],
    ["an inactive category", { categoryId: "c-old" }, {}, E.category],
    ["a plan of one row", { plan: true, rows: [{ dueDate: TODAY, amount: 100 }] }, {}, E.planCount],
    ["a plan row without date", { plan: true, rows: [{ dueDate: "", amount: 50 }, { dueDate: TODAY, amount: 50 }] }, {}, E.planRow],
    ["a plan of 3 × 33,33 against 100,00", { plan: true, rows: [1, 2, 3].map(() => ({ dueDate: TODAY, amount: 33.33 })) }, {}, E.planSum],
    ["paid now without account", { cashAccountId: "" }, {}, E.account],
    ["interest of 101", { receipt: "open", interestText: "101" }, {}, E.rates],
    ["interest of 5x", { receipt: "open", interestText: "5x" }, {}, E.rates],
    ["a penalty of 0,333 (rates keep two decimals)", { receipt: "open", penaltyText: "0,333" }, {}, E.rates],
    ["boleto, customer not ready", { receipt: "boleto" }, { customerReady: false }, E.boletoCheck],
    ["boleto due yesterday", { receipt: "boleto", dueDate: "2026-03-14" }, {}, E.boletoPast],
    ["booklet with two rows on one day", { receipt: "boleto", plan: true, rows: [{ dueDate: "2026-04-01", amount: 50 }, { dueDate: "2026-04-01", amount: 50 }] }, {}, E.boletoOrder],
    ["repeat until no date", { repeat: true, endKind: "until" }, {}, E.repeatUntil],
    ["repeat until before the first due", { repeat: true, endKind: "until", endDate: "2026-03-14" }, {}, E.endBeforeStart],
    ["repeat zero times", { repeat: true, endKind: "count", countText: "0" }, {}, E.repeatCount],
    ["a cleared competence date", { competenceDate: "" }, {}, E.competenceDate],
    ["a cleared due date", { receipt: "open", dueDate: "" }, {}, E.dueDate],
    ["a cleared first due of a recurrence", { repeat: true, dueDate: "" }, {}, E.dueDate],
    ["paid now on a day still to come", { competenceDate: "2026-03-16" }, {}, E.paidInFuture],
    ["a competence date in 1900", { competenceDate: "1900-01-01" }, {}, WINDOW],
    ["a competence date a day past five years ahead", { receipt: "open", competenceDate: "2031-03-16" }, {}, WINDOW],
    ["a due date a hundred years ahead", { receipt: "open", dueDate: "2126-03-15" }, {}, WINDOW],
    ["a plan row in 1900", { plan: true, rows: [{ dueDate: TODAY, amount: 50 }, { dueDate: "1900-01-01", amount: 50 }] }, {}, WINDOW],
    ["a recurrence starting in 2126", { repeat: true, dueDate: "2126-03-15" }, {}, WINDOW],
    ["a recurrence ending in 2126", { repeat: true, endKind: "until", endDate: "2126-03-15" }, {}, WINDOW],
  ])("refuses %s", (_name, fields, ctx, expected) => {
    expect(message(form(fields), context(ctx))).toBe(expected);
  });

  it("takes the first and the last day of the five years either side of today", () => {
    expect(message(form({ competenceDate: "2021-03-15" }))).toBeNull();
    expect(message(form({ receipt: "open", competenceDate: "2031-03-15", dueDate: "2031-03-15" }))).toBeNull();
  });

  it("refuses an amount past R$ 999.999.999,99 with the field's own words rather than cutting it", () => {
    expect(message(form({ amountText: "1.000.000.000,00" }))).toMatch(/999\.999\.999,99/);
  });

  it("reads typed amounts as the money field does: 10.50 is ten reais and fifty, 1.250,00 is 1250", () => {
    expect(body(form({ amountText: "10.50" })).amount).toBe(10.5);
    expect(body(form({ amountText: "1.250,00" })).amount).toBe(1250);
  });

  it("sends the account and the method only with money that moves now, and no rates on what is paid", () => {
    const paid = body(form({ method: "pix", interestText: "2" }));
    expect(paid).toMatchObject({ paidNow: true, cashAccountId: "acc-1", method: "pix" });
    expect(paid).not.toHaveProperty("monthlyInterestPercent");
    expect(paid).not.toHaveProperty("dueDate");
    // Picked "Pix", then switched to "Em aberto": the method stays home.
    const open = body(form({ receipt: "open", method: "pix", interestText: "5,5", penaltyText: "" }));
    expect(open).toMatchObject({ paidNow: false, dueDate: TODAY, monthlyInterestPercent: 5.5, latePenaltyPercent: null });
    expect(open).not.toHaveProperty("method");
    expect(open).not.toHaveProperty("cashAccountId");
  });

  it("saves a plan open even when the remembered choice was paid, with its rows and no due date", () => {
    const rows = [{ dueDate: "2026-04-15", amount: 33.34 }, { dueDate: "2026-05-15", amount: 33.33 }, { dueDate: "2026-06-15", amount: 33.33 }];
    const derived = deriveEntry(form({ plan: true, rows }), context());
    expect([derived.effectiveReceipt, derived.paidNow]).toEqual(["open", false]);
    const saved = body(form({ plan: true, rows }), context({ direction: "out" }));
    expect(saved).toMatchObject({ paidNow: false, installmentPlan: rows });
    expect(saved).not.toHaveProperty("dueDate");
    expect(saved).not.toHaveProperty("latePenaltyPercent");
  });

  it("takes a remembered boleto as open while the store's billing is not ready", () => {
    expect(deriveEntry(form({ receipt: "boleto" }), context({ storeReady: false }))).toMatchObject({ effectiveReceipt: "open", boletoMode: false });
    expect(deriveEntry(form({ receipt: "boleto" }), context({ storeReady: null }))).toMatchObject({ effectiveReceipt: "open", boletoMode: false });
    expect(deriveEntry(form({ receipt: "boleto" }), context())).toMatchObject({ effectiveReceipt: "boleto", boletoMode: true });
  });

  it.each<[string, Partial<EntryForm>, Partial<EntryContext>, string]>([
    ["entry in", {}, {}, "Entrada"],
    ["entry out", {}, { direction: "out" }, "Saída"],
    ["recurrence in", { repeat: true }, {}, "Mensalidade"],
    ["recurrence out", { repeat: true }, { direction: "out" }, "Conta fixa"],
  ])("names an empty description of an %s", (_name, fields, ctx, expected) => {
    expect(body(form({ description: "  ", ...fields }), context(ctx)).description).toBe(expected);
  });

  it("builds a recurrence with its end and party, rates only for receivables", () => {
    const party = { id: "sup-1", name: "Imobiliária" };
    expect(body(form({ repeat: true, amountText: "1.500,00", party, endKind: "count", countText: "12", interestText: "1" }), context({ direction: "out" }))).toEqual({
      direction: "out", amount: 1500, categoryId: "c-in", description: "Conta fixa", frequency: "monthly", startDate: TODAY, occurrences: 12, partyType: "supplier", partyId: "sup-1",
    });
    expect(body(form({ repeat: true, endKind: "until", endDate: "2026-12-15" }))).toMatchObject({ endDate: "2026-12-15", partyType: "none", monthlyInterestPercent: null });
  });
});

describe("entry figures", () => {
  it("sums the plan's footer in centavos", () => {
    const rows = [0.1, 0.2, 0.3].map((amount) => ({ dueDate: TODAY, amount }));
    expect(footerFigure(deriveEntry(form({ amountText: "0,60", plan: true, rows }), context()))).toEqual({ kind: "plan", cents: 60, count: 3 });
    expect(footerFigure(deriveEntry(form({ amountText: "" }), context()))).toBeNull();
  });

  // What the amount field refuses counts for nothing on screen either: "12,345" is not shown as
  // R$ 12,35, nor "-5" as a negative entry.
  it.each(["12,345", "-5", "12abc", "1.000.000.000,00"])("an amount of %j, which its field refuses, shows no figure and no row", (amountText) => {
    const derived = deriveEntry(form({ amountText, receipt: "open" }), context());
    expect([derived.amountCents, derived.rows, footerFigure(derived)]).toEqual([0, [], null]);
  });

  it.each<[string, string, string | null, string]>([
    ["", "", null, "Sem multa nem juros: o valor não muda depois do vencimento."],
    ["1", "2,5", null, "Se atrasar: multa de 2,5% uma vez e juros de 1% ao mês, por dia de atraso."],
    ["0", "2", "Protesto 10 dias após o vencimento", "Se atrasar: multa de 2% uma vez. Protesto 10 dias após o vencimento."],
  ])("says the late charges for interest %j and penalty %j", (interest, penalty, afterDue, expected) => {
    expect(lateChargeSentence(interest, penalty, afterDue)).toBe(expected);
  });
});
