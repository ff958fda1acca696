// Amounts arrive as decimal reais; they are kept as whole centavos, so every sum is exact.

import { MAX_AMOUNT_CENTS, MAX_AMOUNT_TEXT } from "../bounds.js";
import { HttpError } from "../errors.js";

/** Centavos of a decimal amount; refuses a non-number, more than two decimals or past the bound. */
export function centsOf(value: unknown, label: string, options: { allowNegative?: boolean; allowZero?: boolean } = {}): number {
  if (typeof value !== "number" || !Number.isFinite(value)) throw new HttpError(422, `${label}: informe um valor.`);
  // Read from the number's own shortest text, so 0.1 stays 10 centavos and 10.555 is caught
  // without testing a product of binary fractions.
  const match = /^(-?)(\d+)(?:\.(\d{1,2}))?$/.exec(String(value));
  if (!match) throw new HttpError(422, `${label}: use no máximo 2 casas decimais.`);
  const magnitude = Number(match[2]) * 100 + Number((match[3] ?? "").padEnd(2, "0"));
  const cents = match[1] === "-" ? -magnitude : magnitude;
  if (Math.abs(cents) > MAX_AMOUNT_CENTS) throw new HttpError(422, `${label}: o valor passa de ${MAX_AMOUNT_TEXT}.`);
  if (cents < 0 && !options.allowNegative) throw new HttpError(422, `${label}: o valor não pode ser negativo.`);
  if (cents === 0 && !options.allowZero) throw new HttpError(422, `${label}: o valor deve ser maior que zero.`);
  return cents;
}

export const reais = (cents: number) => cents / 100;

// n ÷ d rounded half up, for n ≥ 0 and d > 0, in integers: 1500 × 2,3 % is 34,5 centavos and
// becomes 35, where floating point (34,4999…) would give 34.
function divideHalfUp(numerator: bigint, denominator: bigint): number {
  return Number((2n * numerator + denominator) / (2n * denominator));
}

/** A percentage with up to 2 decimals as hundredths of a percent (2,3 % is 230). */
const hundredths = (percent: number) => BigInt(Math.round(percent * 100));

/** A late charge on `cents`: the penalty once, the monthly interest per day late (30-day month), halves up. */
export function lateChargeCents(cents: number, penaltyPercent: number | null, monthlyInterestPercent: number | null, daysLate: number): number {
  if (daysLate <= 0 || cents <= 0) return 0;
  const base = BigInt(cents);
  const penalty = penaltyPercent ? divideHalfUp(base * hundredths(penaltyPercent), 10_000n) : 0;
  const interest = monthlyInterestPercent ? divideHalfUp(base * hundredths(monthlyInterestPercent) * BigInt(daysLate), 300_000n) : 0;
  return penalty + interest;
}

/** `percent` % of `cents`, to the nearest centavo, halves up (a card fee of 3,49 % on 100,00 is 349). */
export function shareCents(cents: number, percent: number | null): number {
  if (!percent || cents <= 0) return 0;
  return divideHalfUp(BigInt(cents) * hundredths(percent), 10_000n);
}
