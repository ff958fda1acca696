import { amountProblem, parseBrDecimal, quantityProblem } from "@/shared/format";

const twoDecimals = new Intl.NumberFormat("pt-BR", { minimumFractionDigits: 2, maximumFractionDigits: 2 });

export function sanitizeDecimalText(text: string): string {
  return text.replace(/[^\d.,]/g, "");
}

// "12.5" typed on a numeric keypad means twelve and a half, not 125; "1.234" (three digits after
// the point) is the Brazilian thousands separator.
export function parseMoneyInput(text: string): number {
  const trimmed = text.trim();
  if (!trimmed.includes(",") && /^\d+\.\d{1,2}$/.test(trimmed)) return Number(trimmed);
  return parseBrDecimal(trimmed);
}

export function formatMoneyInput(value: number | null | undefined): string {
  if (value === null || value === undefined || !Number.isFinite(value) || value === 0) return "";
  return twoDecimals.format(value);
}

export interface QuantityRules {
  min: number;
  integer: boolean;
}

// A whole-number field reads separators like any other, so "3,250" stays 3.25 and is refused
// rather than turned into 3250; only a value below the field's least is raised to it.
export function parseQuantityInput(text: string, { min, integer }: QuantityRules): number {
  const value = parseMoneyInput(text);
  if (integer && !Number.isInteger(value)) return value;
  return value < min ? min : value;
}

export function formatQuantityInput(value: number | null | undefined): string {
  if (value === null || value === undefined || !Number.isFinite(value) || value === 0) return "";
  return String(value).replace(".", ",");
}

/** Why the text typed in a money field cannot be taken, or null when it can. */
export function moneyInputProblem(text: string): string | null {
  return text.trim() === "" ? null : amountProblem(parseMoneyInput(text));
}

/** Why the text typed in a quantity field cannot be taken, or null when it can. */
export function quantityInputProblem(text: string, integer: boolean): string | null {
  return text.trim() === "" ? null : quantityProblem(parseMoneyInput(text), { integer });
}
