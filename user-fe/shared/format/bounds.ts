// The largest numbers a person may type, the same in every form and in the server: an amount stays
// exact as a safe integer of centavos, and a line or document total is checked before it is
// computed, so no page ever multiplies its way past what the money helpers can hold.
import { fromCents, toCents } from "./money";

export const MAX_AMOUNT_CENTS = 99_999_999_999;

// The bound as the messages write it ("R$ 999.999.999,99"), made from the number itself so no
// message can name another; grouped by hand, since a locale's formatting differs between engines.
function groupedAmount(cents: number): string {
  const whole = String(Math.floor(cents / 100)).replace(/\B(?=(\d{3})+(?!\d))/g, ".");
  return whole + "," + String(cents % 100).padStart(2, "0");
}
export const MAX_AMOUNT_TEXT = "R$ " + groupedAmount(MAX_AMOUNT_CENTS);
const MAX_WHOLE_QUANTITY = 999_999;
const MAX_QUANTITY = 999_999.999;
const MAX_INSTALMENTS = 60;
// Centavos; a quantity keeps grams of a kilo unless its field says otherwise (an NF-e item keeps four).
const AMOUNT_DECIMALS = 2;
const QUANTITY_DECIMALS = 3;
const atMostDecimals = (decimals: number) => `Use no máximo ${decimals} casas decimais.`;

export const BOUND_TEXTS = {
  amountNotANumber: "Informe o valor em números, como 1.234,56.",
  quantityNotANumber: "Informe a quantidade em números, como 2 ou 1,5.",
  negative: "O valor não pode ser negativo.",
  belowMinimum: (minimum: string) => `A quantidade mínima é ${minimum}.`,
  amountTooLarge: `Valor acima do máximo de ${MAX_AMOUNT_TEXT}.`,
  amountDecimals: atMostDecimals(AMOUNT_DECIMALS),
  quantityTooLarge: "Quantidade acima do máximo de 999.999,999.",
  wholeQuantityTooLarge: "Quantidade acima do máximo de 999.999.",
  quantityDecimals: atMostDecimals(QUANTITY_DECIMALS),
  decimals: atMostDecimals,
  notWhole: "Use um número inteiro, sem casas decimais.",
  lineTotalTooLarge: `O total da linha passa de ${MAX_AMOUNT_TEXT}.`,
  totalTooLarge: `O total passa de ${MAX_AMOUNT_TEXT}.`,
  instalments: "Parcelas de 1 a 60, e no máximo uma por centavo do total.",
} as const;

const hasAtMostDecimals = (value: number, decimals: number) => {
  const scaled = value * 10 ** decimals;
  return Math.abs(scaled - Math.round(Number(scaled.toPrecision(15)))) < 1e-6;
};

/**
 * Why a typed amount cannot be taken, or null when it can; NaN is a text that was no number. A
 * unit cost may keep more decimals than centavos (`decimals: Infinity` keeps any number of them).
 */
export function amountProblem(amount: number, { decimals = AMOUNT_DECIMALS }: { decimals?: number } = {}): string | null {
  if (Number.isNaN(amount)) return BOUND_TEXTS.amountNotANumber;
  if (!Number.isFinite(amount) || Math.abs(amount) * 100 > MAX_AMOUNT_CENTS) return BOUND_TEXTS.amountTooLarge;
  return decimals === Number.POSITIVE_INFINITY || hasAtMostDecimals(amount, decimals) ? null : BOUND_TEXTS.decimals(decimals);
}

/** Why a typed quantity cannot be taken, or null when it can; a field may keep more decimals than three. */
export function quantityProblem(quantity: number, { integer, decimals = QUANTITY_DECIMALS }: { integer: boolean; decimals?: number }): string | null {
  if (Number.isNaN(quantity)) return BOUND_TEXTS.quantityNotANumber;
  if (integer) {
    if (!Number.isFinite(quantity) || quantity > MAX_WHOLE_QUANTITY) return BOUND_TEXTS.wholeQuantityTooLarge;
    return Number.isInteger(quantity) ? null : BOUND_TEXTS.notWhole;
  }
  if (!Number.isFinite(quantity) || quantity > MAX_QUANTITY) return BOUND_TEXTS.quantityTooLarge;
  return hasAtMostDecimals(quantity, decimals) ? null : BOUND_TEXTS.decimals(decimals);
}

/** Instalments of a total: 1 to 60, each of at least one centavo. */
export function instalmentsProblem(instalments: number, totalCents: number): string | null {
  const fits = Number.isInteger(instalments) && instalments >= 1 && instalments <= MAX_INSTALMENTS;
  return fits && (totalCents <= 0 || instalments <= totalCents) ? null : BOUND_TEXTS.instalments;
}

const withinAmountBound = (cents: number) => Math.abs(cents) <= MAX_AMOUNT_CENTS;

/**
 * The total of a line (quantity × unit price) in whole centavos, or null when it would pass the
 * largest amount; the check runs before the rounding, which past that size is no longer exact.
 */
export function lineTotalCents(quantity: number, unitPrice: number): number | null {
  const amount = quantity * unitPrice;
  if (!Number.isFinite(amount) || Math.abs(amount) * 100 > MAX_AMOUNT_CENTS) return null;
  return toCents(amount);
}

/** A sum of line totals in centavos, or null when a line or the sum passes the largest amount. */
export function sumLineTotalsCents(lines: readonly { quantity: number; unitPrice: number }[]): number | null {
  let sum = 0;
  for (const line of lines) {
    const cents = lineTotalCents(line.quantity, line.unitPrice);
    if (cents === null) return null;
    sum += cents;
    if (!withinAmountBound(sum)) return null;
  }
  return sum;
}

/**
 * A stored line's total as shown (sale, quote and order pages, printouts): rounded to the
 * centavo like every sum made of it. The server bounds what it stores; a figure past the bound
 * shows as 0 rather than failing the page.
 */
export function shownLineTotal(quantity: number, unitPrice: number): number {
  return fromCents(lineTotalCents(quantity, unitPrice) ?? 0);
}
