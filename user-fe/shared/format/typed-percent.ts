// Every typed percentage or rate (late interest and penalty, card fees, commissions, discounts, a
// part of an invoice) is read by this one rule: the Brazilian form ("2,5", "12,5%", "2.5" from a
// numeric keypad), at most two decimals, from 0 to 100. A text outside it is refused with the
// field's message, never rounded, cut or read as the number it starts with, so a percentage
// stored by one page ("0,333" never is) is taken by every other page that reads it.
import { decimalPlaces, readBrDecimal } from "./numbers";

/** Rates and percentages keep two decimals, as the late charges are worked out in hundredths of a percent. */
const PERCENT_DECIMALS = 2;
const MAX_PERCENT = 100;

/** Why a typed percentage was refused: no number in Brazilian form, outside 0–100, or a third decimal. */
export type PercentRefusal = "not_a_number" | "out_of_range" | "decimals";

export type TypedPercent = { kind: "blank" } | { kind: "percent"; value: number } | { kind: "refused"; reason: PercentRefusal };

export const PERCENT_TEXTS = {
  refused: "Informe um percentual de 0 a 100, com no máximo 2 casas decimais.",
} as const;

// The unit may follow the number, with or without a space before it; nothing else may.
const UNIT = /\s*%$/;

export function readTypedPercent(text: string): TypedPercent {
  const trimmed = text.trim();
  if (trimmed === "") return { kind: "blank" };
  const number = trimmed.replace(UNIT, "");
  // A sign is no part of a percentage: "-0" is refused like "-5", not read as 0.
  const typed = number.startsWith("-") ? null : readBrDecimal(number);
  if (typed === null || typed.kind !== "number") return { kind: "refused", reason: "not_a_number" };
  // Hundreds of digits read as Infinity, which is past 100 like any other large number.
  if (typed.value > MAX_PERCENT) return { kind: "refused", reason: "out_of_range" };
  if (decimalPlaces(typed.value) > PERCENT_DECIMALS) return { kind: "refused", reason: "decimals" };
  return { kind: "percent", value: typed.value };
}

/** The percentage typed: null when the field was left blank, undefined when what was typed is refused. */
export function typedPercentValue(text: string): number | null | undefined {
  const typed = readTypedPercent(text);
  if (typed.kind === "blank") return null;
  return typed.kind === "percent" ? typed.value : undefined;
}
