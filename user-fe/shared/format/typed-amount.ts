// A typed amount or quantity as a page keeps it (the text itself) read by the one rule every
// number field shows: the Brazilian form, within the bounds, with the field's decimals. Blank is
// told apart from 0, so a page where blank means "not given" (a cost left open, the cash handed
// over) reads it as such; a text the rule refuses carries the words the field shows under it.
import { amountProblem, BOUND_TEXTS, quantityProblem } from "./bounds";
import { readBrDecimal, toDecimalText } from "./numbers";

export type TypedAmount = { kind: "blank" } | { kind: "number"; value: number } | { kind: "refused"; problem: string };

export interface AmountRules {
  /** A balance may be below 0 (a debt typed with a minus); any other amount may not. */
  signed?: boolean;
  /** Centavos unless the field keeps more (a unit cost); `Infinity` keeps any number of them. */
  decimals?: number;
}

export interface QuantityRules {
  /** The least quantity taken; a quantity below it is refused, never raised to it. */
  min?: number;
  integer?: boolean;
  /** Three unless the field keeps more (an NF-e item keeps four). */
  decimals?: number;
}

const BLANK: TypedAmount = { kind: "blank" };
const refused = (problem: string): TypedAmount => ({ kind: "refused", problem });
const taken = (value: number, problem: string | null): TypedAmount => (problem === null ? { kind: "number", value } : refused(problem));

export function readTypedAmount(text: string, { signed = false, decimals }: AmountRules = {}): TypedAmount {
  const typed = readBrDecimal(text);
  if (typed.kind === "blank") return BLANK;
  if (typed.kind === "invalid") return refused(BOUND_TEXTS.amountNotANumber);
  if (!signed && typed.value < 0) return refused(BOUND_TEXTS.negative);
  return taken(typed.value, amountProblem(typed.value, { decimals }));
}

/** Blank is read as blank whatever the least: the field says whether its quantity may be left out. */
export function readTypedQuantity(text: string, { min = 0, integer = false, decimals }: QuantityRules = {}): TypedAmount {
  const typed = readBrDecimal(text);
  if (typed.kind === "blank") return BLANK;
  if (typed.kind === "invalid") return refused(BOUND_TEXTS.quantityNotANumber);
  if (typed.value < min) return refused(BOUND_TEXTS.belowMinimum(toDecimalText(min)));
  return taken(typed.value, quantityProblem(typed.value, { integer, decimals }));
}

interface WholeRange {
  min: number;
  max: number;
}

/** How a whole number typed for a range was refused; blank counts as below the least. */
type WholeRefusal = "notWhole" | "belowMin" | "aboveMax";
type TypedWhole = { kind: "number"; value: number } | { kind: "refused"; reason: WholeRefusal };

/** A whole number from `min` to `max` (a series, a count of days), for a field that says each refusal in words of its own. */
function readTypedWhole(text: string, { min, max }: WholeRange): TypedWhole {
  const typed = readTypedQuantity(text, { min: Number.NEGATIVE_INFINITY, integer: true });
  if (typed.kind === "refused") return { kind: "refused", reason: typed.problem === BOUND_TEXTS.wholeQuantityTooLarge ? "aboveMax" : "notWhole" };
  if (typed.kind === "blank" || typed.value < min) return { kind: "refused", reason: "belowMin" };
  return typed.value > max ? { kind: "refused", reason: "aboveMax" } : typed;
}

/**
 * A form schema's transform of such a field: the number read, or the field's words for its refusal
 * as the field's issue. A value still held as a number (a default never edited) is read as its text.
 */
export const wholeNumberTransform =
  (range: WholeRange, texts: Record<WholeRefusal, string>) =>
  (typed: string | number, ctx: { addIssue: (issue: { code: "custom"; message: string }) => void }): number => {
    const read = readTypedWhole(String(typed), range);
    if (read.kind === "number") return read.value;
    ctx.addIssue({ code: "custom", message: texts[read.reason] });
    return Number.NaN;
  };
