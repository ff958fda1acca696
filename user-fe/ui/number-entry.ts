import { BOUND_TEXTS, parseBrDecimal, readBrDecimal, readTypedAmount, readTypedQuantity, type AmountRules } from "@/shared/format";

const twoDecimals = new Intl.NumberFormat("pt-BR", { minimumFractionDigits: 2, maximumFractionDigits: 2 });

// Every money and quantity field reads what was typed with the one Brazilian reader: "12.5" from a
// numeric keypad is twelve and a half, "1.234" (three digits after the point) is a thousand and
// more. Blank, and a text that is no number, read 0 here (never the number the text starts with);
// the fields themselves hand on blank as undefined and NaN for a refused text (`moneyInputValue`),
// so a required amount left blank can be refused and no form takes a refused one.
export function parseMoneyInput(text: string): number {
  return parseBrDecimal(text);
}

export function formatMoneyInput(value: number | null | undefined): string {
  if (value === null || value === undefined || !Number.isFinite(value) || value === 0) return "";
  return twoDecimals.format(value);
}

/** Why the text typed in a money field cannot be taken, or null when it can (blank is 0). */
export function moneyInputProblem(text: string, rules?: AmountRules): string | null {
  const typed = readTypedAmount(text, rules);
  return typed.kind === "refused" ? typed.problem : null;
}

/**
 * What a money field hands on: undefined when blank (never 0: a cleared price is no price), NaN
 * for a text that is no amount (no number, or a negative one), else the number as typed, also past
 * the bound or with a third decimal, so the form's own check names the bound as the field does.
 */
export function moneyInputValue(text: string): number | undefined {
  const typed = readBrDecimal(text);
  if (typed.kind === "blank") return undefined;
  // Hundreds of digits read as Infinity, which no sum in centavos can take: refused like a non-number.
  return typed.kind === "number" && typed.value >= 0 && Number.isFinite(typed.value) ? typed.value : Number.NaN;
}

export interface QuantityRules {
  min: number;
  integer: boolean;
}

/**
 * Why the text typed in a quantity field cannot be taken, or null when it can. A whole-number
 * field reads separators like any other, so "3,250" stays 3,25 and is refused rather than turned
 * into 3250; a quantity below the field's least is refused, never raised to it. Blank is allowed
 * only where 0 is (the field then means "not given").
 */
export function quantityInputProblem(text: string, integer: boolean, min = 0, decimals?: number): string | null {
  const typed = readTypedQuantity(text, { min, integer, decimals });
  if (typed.kind === "blank") return min > 0 ? BOUND_TEXTS.quantityNotANumber : null;
  return typed.kind === "refused" ? typed.problem : null;
}

/**
 * What a quantity field hands on: undefined when blank where blank is allowed (never 0: a cleared
 * stock is no figure), NaN for a blank that must be filled, a text that is no number or a quantity
 * below the least (never raised to it); else the number as typed, also past the bound or a
 * decimal in a whole-number field, for the form's own check to name.
 */
export function parseQuantityInput(text: string, { min }: QuantityRules): number | undefined {
  const typed = readBrDecimal(text);
  if (typed.kind === "blank") return min > 0 ? Number.NaN : undefined;
  return typed.kind === "number" && typed.value >= min && Number.isFinite(typed.value) ? typed.value : Number.NaN;
}

export function formatQuantityInput(value: number | null | undefined): string {
  if (value === null || value === undefined || !Number.isFinite(value) || value === 0) return "";
  return String(value).replace(".", ",");
}
