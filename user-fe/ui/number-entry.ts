import { parseBrDecimal } from "@/shared/format";

const twoDecimals = new Intl.NumberFormat("pt-BR", { minimumFractionDigits: 2, maximumFractionDigits: 2 });

export function sanitizeDecimalText(text: string): string {
  return text.replace(/[^\d.,]/g, "");
}

export function sanitizeIntegerText(text: string): string {
  return text.replace(/\D/g, "");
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

export function parseQuantityInput(text: string, { min, integer }: QuantityRules): number {
  const parsed = parseMoneyInput(text);
  const value = integer ? Math.round(parsed) : parsed;
  return value < min ? min : value;
}

export function formatQuantityInput(value: number | null | undefined, integer: boolean): string {
  if (value === null || value === undefined || !Number.isFinite(value) || value === 0) return "";
  return integer ? String(Math.round(value)) : String(value).replace(".", ",");
}
