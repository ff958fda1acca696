// Reading the cell texts of a Brazilian spreadsheet: amounts "1.234,56" (or "1234.56" as some
// systems export), quantities, dates "dd/mm/yyyy", months "03/2026", yes/no words. Each reader
// answers the value or a Portuguese problem; nothing is reshaped into another number.

import { isRealDay } from "../dates.js";
import { MAX_AMOUNT_CENTS, MAX_AMOUNT_TEXT, MAX_QUANTITY_TEXT, MAX_QUANTITY_THOUSANDTHS } from "../bounds.js";

export type Read<T> = { value: T } | { problem: string };

const GROUPED = /^\d{1,3}(\.\d{3})+$/;

// Whole part and fraction of a decimal text, or null when it is no decimal number.
function decimalParts(text: string): { whole: string; fraction: string } | null {
  const compact = text.replace(/^R\$\s*/, "").replace(/\s/g, "");
  if (compact.includes(",")) {
    const [left, right, ...more] = compact.split(",");
    if (more.length > 0 || !/^\d+$/.test(right ?? "") || !(/^\d+$/.test(left!) || GROUPED.test(left!))) return null;
    return { whole: left!.replace(/\./g, ""), fraction: right! };
  }
  // "1.234" is a thousand in pt-BR; "10.50" and "1234.5" are decimals of an exporting system.
  if (GROUPED.test(compact)) return { whole: compact.replace(/\./g, ""), fraction: "" };
  const match = /^(\d+)(?:\.(\d+))?$/.exec(compact);
  return match ? { whole: match[1]!, fraction: match[2] ?? "" } : null;
}

/** Centavos of an amount of at most 2 decimals, from 0 to R$ 999.999.999,99. */
export function readCents(text: string, label: string): Read<number> {
  const parts = decimalParts(text.trim());
  if (!parts) return { problem: `${label}: valor inválido (${text.trim()}).` };
  if (parts.fraction.length > 2) return { problem: `${label}: no máximo duas casas decimais.` };
  const cents = Number(parts.whole) * 100 + Number(parts.fraction.padEnd(2, "0"));
  if (!(cents <= MAX_AMOUNT_CENTS)) return { problem: `${label}: no máximo ${MAX_AMOUNT_TEXT}.` };
  return { value: cents };
}

/** Thousandths of a quantity of at most 3 decimals, up to 999.999,999. */
export function readThousandths(text: string, label: string): Read<number> {
  const parts = decimalParts(text.trim());
  if (!parts) return { problem: `${label}: quantidade inválida (${text.trim()}).` };
  if (parts.fraction.length > 3) return { problem: `${label}: no máximo três casas decimais.` };
  const thousandths = Number(parts.whole) * 1000 + Number(parts.fraction.padEnd(3, "0"));
  if (!(thousandths <= MAX_QUANTITY_THOUSANDTHS)) return { problem: `${label}: no máximo ${MAX_QUANTITY_TEXT}.` };
  return { value: thousandths };
}

/** A day "YYYY-MM-DD" from "dd/mm/yyyy" (or "YYYY-MM-DD"); 29/02/2025 is no day. */
export function readDay(text: string, label: string): Read<string> {
  const trimmed = text.trim();
  const br = /^(\d{1,2})\/(\d{1,2})\/(\d{4})$/.exec(trimmed);
  const day = br ? `${br[3]}-${br[2]!.padStart(2, "0")}-${br[1]!.padStart(2, "0")}` : trimmed;
  return isRealDay(day) ? { value: day } : { problem: `${label}: data inválida (${trimmed}). Use dd/mm/aaaa.` };
}

/** A competence: a day, or a month "03/2026" counted from its first day. */
export function readCompetence(text: string, label: string): Read<string> {
  const month = /^(\d{1,2})\/(\d{4})$/.exec(text.trim());
  if (month) {
    const day = `${month[2]}-${month[1]!.padStart(2, "0")}-01`;
    return isRealDay(day) ? { value: day } : { problem: `${label}: mês inválido (${text.trim()}). Use mm/aaaa.` };
  }
  return readDay(text, label);
}

const YES = ["sim", "s", "ativo", "ativa", "a", "1", "true", "verdadeiro"];
const NO = ["nao", "n", "inativo", "inativa", "i", "0", "false", "falso"];

export function readActive(text: string, label: string): Read<boolean> {
  const word = text.normalize("NFD").replace(/[\u0300-\u036f]/g, "").trim().toLowerCase();
  if (YES.includes(word)) return { value: true };
  if (NO.includes(word)) return { value: false };
  return { problem: `${label}: use ativo ou inativo (${text.trim()}).` };
}

export const fold = (text: string) => text.normalize("NFD").replace(/[\u0300-\u036f]/g, "").trim().toLowerCase();

export function formatCents(cents: number): string {
  const whole = Math.floor(cents / 100).toString().replace(/\B(?=(\d{3})+(?!\d))/g, ".");
  return `R$ ${whole},${String(cents % 100).padStart(2, "0")}`;
}

export function formatDay(day: string): string {
  return `${day.slice(8, 10)}/${day.slice(5, 7)}/${day.slice(0, 4)}`;
}
