// What the entry dialog decides from its form: the mode, whether the money moves now, the rows,
// the checks in the order the shop reads them, and the body that goes to the back-end. Amounts
// are read once by the shared money reader and summed in centavos.

import { fromCents, readBrDecimal, readTypedAmount, toCents, typedPercentValue } from "@/shared/format";
import { type AfterDueChoice, afterDueOverride, checkInstallmentPlan, type InstallmentPlanRow, isCalendarDate, planDateProblem } from "@/shared/installments";
import { outsideWindow, windowMessage } from "./date-window";
import { ENTRY_DEFAULT_DESCRIPTIONS, ENTRY_ERRORS as E, LATE_CHARGE_TEXTS as L } from "./entry-texts";
import type { CreateEntryRequest, CreateRecurrenceRequest, DocumentType, FinanceCategory, FlowDirection, RecurrenceFrequency } from "./records";

/** The most times a recurrence may be set to repeat; the back-end holds the same bound. */
const MAX_OCCURRENCES = 999;

export type ReceiptChoice = "paid" | "open" | "boleto";
export type EndKind = "none" | "until" | "count";
export type EntryMode = "once" | "installments" | "repeat";

export interface PartyValue {
  id: string;
  name: string;
}

export interface EntryForm {
  amountText: string;
  description: string;
  party: PartyValue | null;
  categoryId: string;
  documentType: DocumentType | "";
  method: string;
  cashAccountId: string;
  receipt: ReceiptChoice;
  competenceDate: string;
  dueDate: string;
  plan: boolean;
  repeat: boolean;
  rows: InstallmentPlanRow[];
  frequency: RecurrenceFrequency;
  endKind: EndKind;
  endDate: string;
  countText: string;
  interestText: string;
  penaltyText: string;
  afterDue: AfterDueChoice;
  afterDueDays: string;
}

export interface EntryContext {
  direction: FlowDirection;
  /** Bank slips may be offered at all: a review was passed, "in", a manager, the billing feature. */
  boletoCapable: boolean;
  /** The store's billing is ready: true, false, or null while it is being checked. */
  storeReady: boolean | null;
  /** Only a Banco do Brasil agreement carries a protest rule of the store. */
  hasStoreRule: boolean;
  customerReady: boolean;
  today: string;
}

export interface EntryDerived {
  amountCents: number;
  boletosPossible: boolean;
  effectiveReceipt: ReceiptChoice;
  paidNow: boolean;
  boletoMode: boolean;
  mode: EntryMode;
  rows: InstallmentPlanRow[];
  lateChargesApply: boolean;
  protestShown: boolean;
}

/** The typed amount in centavos; a text its field refuses (no number, below 0, past the bound, a third decimal) is 0. */
function amountCentsOf(text: string): number {
  const typed = readTypedAmount(text);
  return typed.kind === "number" ? toCents(typed.value) : 0;
}

// What the form shows follows from the form and the store alone; only a save asks whether the customer is ready.
export function deriveEntry(form: EntryForm, context: Omit<EntryContext, "customerReady">): EntryDerived {
  const amountCents = amountCentsOf(form.amountText);
  const boletosPossible = context.boletoCapable && !form.repeat;
  let effectiveReceipt = form.receipt;
  if (effectiveReceipt === "boleto" && !(boletosPossible && context.storeReady === true)) effectiveReceipt = "open";
  if (effectiveReceipt === "paid" && form.plan) effectiveReceipt = "open";
  const paidNow = !form.repeat && !form.plan && effectiveReceipt === "paid";
  const boletoMode = boletosPossible && effectiveReceipt === "boleto";
  const mode: EntryMode = form.repeat ? "repeat" : form.plan ? "installments" : "once";
  const rows = form.plan ? form.rows : amountCents > 0 && form.dueDate !== "" ? [{ dueDate: form.dueDate, amount: fromCents(amountCents) }] : [];
  const lateChargesApply = context.direction === "in" && (form.repeat || form.plan || !paidNow);
  const protestShown = lateChargesApply && !form.repeat && context.hasStoreRule;
  return { amountCents, boletosPossible, effectiveReceipt, paidNow, boletoMode, mode, rows, lateChargesApply, protestShown };
}

// A rate is read like every percentage of the system (the settings' defaults too, so a default the
// settings took is never refused here): blank is none (null), undefined when it is refused.
const readRate = typedPercentValue;

/** The words under a rate field: the same the save shows when a rate is refused. */
export const RATE_MESSAGE = E.rates;

const commaPercent = (value: number) => String(value).replace(".", ",");

export function lateChargeSentence(interestText: string, penaltyText: string, afterDueDescription: string | null): string {
  const penalty = readRate(penaltyText) ?? 0;
  const interest = readRate(interestText) ?? 0;
  const parts = [...(penalty > 0 ? [L.penaltyPart(commaPercent(penalty))] : []), ...(interest > 0 ? [L.interestPart(commaPercent(interest))] : [])];
  const sentence = parts.length > 0 ? L.withParts(parts) : L.none;
  return afterDueDescription ? sentence + " " + afterDueDescription + "." : sentence;
}

type EntrySubmission =
  | { kind: "entry"; body: Omit<CreateEntryRequest, "idempotencyKey"> }
  | { kind: "recurrence"; body: Omit<CreateRecurrenceRequest, "idempotencyKey"> };

export type EntryCheck = { ok: true; submission: EntrySubmission } | { ok: false; message: string };

const PLAN_MESSAGES = { too_few: E.planCount, undated: E.planRow, not_positive: E.planRow, sum: E.planSum } as const;

function partyFields(direction: FlowDirection, party: PartyValue | null) {
  if (!party) return { partyType: "none" as const };
  return { partyType: direction === "in" ? ("customer" as const) : ("supplier" as const), partyId: party.id };
}

function ratesOrProblem(form: EntryForm): { monthlyInterestPercent: number | null; latePenaltyPercent: number | null } | null {
  const interest = readRate(form.interestText);
  const penalty = readRate(form.penaltyText);
  return interest === undefined || penalty === undefined ? null : { monthlyInterestPercent: interest, latePenaltyPercent: penalty };
}

/**
 * The checks in their order, then the body. `categories` are the leaves loaded for the direction:
 * a category that is not among them, or no longer active, counts as none chosen. Only what the
 * mode uses travels: no account or method unless the money moves now, no rates on what is paid.
 */
export function checkEntry(form: EntryForm, context: EntryContext, categories: readonly FinanceCategory[]): EntryCheck {
  const fail = (message: string): EntryCheck => ({ ok: false, message });
  const derived = deriveEntry(form, context);
  const { direction } = context;
  // No number, or none above 0, asks for the amount (the field says what is wrong with the text);
  // a number past the bound or with a third decimal is refused in the field's words.
  const typed = readBrDecimal(form.amountText);
  if (typed.kind !== "number" || !(typed.value > 0)) return fail(E.amount);
  const read = readTypedAmount(form.amountText);
  if (read.kind === "refused") return fail(read.problem);
  if (derived.amountCents <= 0) return fail(E.amount);
  const amount = fromCents(derived.amountCents);
  const category = categories.find((candidate) => candidate.id === form.categoryId);
  if (!category || !category.active) return fail(E.category);
  if (form.plan && !form.repeat) {
    const fault = checkInstallmentPlan(amount, form.rows, { today: context.today, boletos: false });
    if (fault === "too_few" || fault === "undated" || fault === "not_positive" || fault === "sum") return fail(PLAN_MESSAGES[fault]);
    if (form.rows.some((row) => outsideWindow(row.dueDate, context.today))) return fail(windowMessage(context.today));
  } else if (derived.paidNow && form.cashAccountId === "") return fail(E.account);
  const rates = derived.lateChargesApply ? ratesOrProblem(form) : { monthlyInterestPercent: null, latePenaltyPercent: null };
  if (!rates) return fail(E.rates);
  let protest: { afterDueAction: NonNullable<CreateEntryRequest["afterDueAction"]>; afterDueDays?: number } | null = null;
  if (derived.protestShown) {
    const override = afterDueOverride(form.afterDue, form.afterDueDays);
    if (override.kind === "invalid") return fail(override.message);
    if (override.kind === "override") {
      const { afterDueAction, afterDueDays } = override.fields;
      protest = afterDueDays === null ? { afterDueAction } : { afterDueAction, afterDueDays };
    }
  }
  if (derived.boletoMode) {
    if (!context.customerReady) return fail(E.boletoCheck);
    const dates = planDateProblem(derived.rows, context.today);
    if (dates === "past") return fail(E.boletoPast);
    if (dates === "order") return fail(E.boletoOrder);
  }
  const party = partyFields(direction, form.party);

  const outside = (day: string) => outsideWindow(day, context.today);
  if (form.repeat) {
    if (!isCalendarDate(form.dueDate)) return fail(E.dueDate);
    if (outside(form.dueDate)) return fail(windowMessage(context.today));
    if (form.endKind === "until") {
      if (!isCalendarDate(form.endDate)) return fail(E.repeatUntil);
      if (form.endDate < form.dueDate) return fail(E.endBeforeStart);
      if (outside(form.endDate)) return fail(windowMessage(context.today));
    }
    const count = Number(form.countText);
    if (form.endKind === "count" && !(/^\d+$/.test(form.countText) && count >= 1 && count <= MAX_OCCURRENCES)) return fail(E.repeatCount);
    return {
      ok: true,
      submission: {
        kind: "recurrence",
        body: {
          direction,
          amount,
          categoryId: category.id,
          description: form.description.trim() || ENTRY_DEFAULT_DESCRIPTIONS.recurrence(direction),
          frequency: form.frequency,
          startDate: form.dueDate,
          ...(form.endKind === "until" ? { endDate: form.endDate } : {}),
          ...(form.endKind === "count" ? { occurrences: count } : {}),
          ...party,
          ...(direction === "in" ? rates : {}),
        },
      },
    };
  }

  if (!isCalendarDate(form.competenceDate)) return fail(E.competenceDate);
  if (outside(form.competenceDate)) return fail(windowMessage(context.today));
  // Paid now, the competence date is also the day the money moved: not a day still to come.
  if (derived.paidNow && form.competenceDate > context.today) return fail(E.paidInFuture);
  if (!form.plan && !derived.paidNow && !isCalendarDate(form.dueDate)) return fail(E.dueDate);
  if (!form.plan && !derived.paidNow && outside(form.dueDate)) return fail(windowMessage(context.today));
  return {
    ok: true,
    submission: {
      kind: "entry",
      body: {
        direction,
        amount,
        date: form.competenceDate,
        categoryId: category.id,
        description: form.description.trim() || ENTRY_DEFAULT_DESCRIPTIONS.entry(direction),
        ...party,
        ...(derived.lateChargesApply ? rates : {}),
        ...(protest ?? {}),
        ...(direction === "out" && form.documentType !== "" ? { documentType: form.documentType } : {}),
        paidNow: derived.paidNow,
        ...(derived.paidNow ? { cashAccountId: form.cashAccountId } : {}),
        // The method belongs to the money that moves now; one picked before switching away stays home.
        ...(derived.paidNow && form.method !== "" ? { method: form.method } : {}),
        ...(!form.plan && !derived.paidNow ? { dueDate: form.dueDate } : {}),
        ...(form.plan ? { installmentPlan: form.rows.map((row) => ({ dueDate: row.dueDate, amount: fromCents(toCents(row.amount)) })) } : {}),
      },
    },
  };
}

/** The footer's figure, summed in centavos: per time, the plan's count and total, or the total. */
export function footerFigure(derived: EntryDerived): { kind: "repeat" | "plan" | "total"; cents: number; count: number } | null {
  if (derived.amountCents <= 0) return null;
  if (derived.mode === "repeat") return { kind: "repeat", cents: derived.amountCents, count: 1 };
  if (derived.mode === "installments" && derived.rows.length > 1) {
    return { kind: "plan", cents: derived.rows.reduce((sum, row) => sum + toCents(row.amount), 0), count: derived.rows.length };
  }
  return { kind: "total", cents: derived.amountCents, count: 1 };
}
