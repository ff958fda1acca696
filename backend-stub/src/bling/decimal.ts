// Exact decimal arithmetic for the invoice routes: quantities with up to 4 decimals times prices
// with up to 10 give the line total in centavos rounded half up, in integers, with no binary
// floating-point error (3 × 0,335 is 1,005 and gives R$ 1,01).

export const QUANTITY_SCALE = 10_000;
export const PRICE_SCALE = 10_000_000_000;
/** Quantities up to 999.999,9999: Bling keeps four decimals on NF-e quantities. */
export const MAX_BLING_QUANTITY = 999_999.9999;

/** The scaled integer of a non-negative finite number, or null past safe integers. */
function scaled(value: number, scale: number): number | null {
  if (!Number.isFinite(value) || value < 0) return null;
  const units = Math.round(value * scale);
  return Number.isSafeInteger(units) ? units : null;
}

/** Quantity × price in centavos, half up, or null when either factor is out of its form. */
export function lineCents(quantity: number, price: number): number | null {
  const q = scaled(quantity, QUANTITY_SCALE);
  const p = scaled(price, PRICE_SCALE);
  if (q === null || p === null) return null;
  const cents = (BigInt(q) * BigInt(p) + 500_000_000_000n) / 1_000_000_000_000n;
  return cents <= BigInt(Number.MAX_SAFE_INTEGER) ? Number(cents) : null;
}

/** A number typed with a decimal comma or point ("10,5", "10.5"), no thousands separator; null otherwise. */
export function typedNumber(text: string): number | null {
  const trimmed = text.trim();
  if (!/^\d+([.,]\d+)?$/.test(trimmed)) return null;
  return Number(trimmed.replace(",", "."));
}

/** Decimal places as typed ("10,50" has two). */
export function typedDecimals(text: string): number {
  const fraction = text.trim().split(/[.,]/)[1];
  return fraction ? fraction.length : 0;
}

export const reaisOf = (cents: number) => cents / 100;
