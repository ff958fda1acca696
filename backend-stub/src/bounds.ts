// Upper bounds of typed numbers, one set for every route that takes an amount, a quantity, a stock
// figure or a count of instalments. Amounts stay exact in centavos as safe integers: at most
// R$ 999.999.999,99 with two decimals; quantities at most 999.999,999 with three; instalments from
// 1 to 60 and never more than the total's centavos. A line's or a document's total past the bound
// is refused; the factors are bounded first, so no total is worked out past safe integers.

import { HttpError } from "./errors.js";

export const MAX_AMOUNT_CENTS = 99_999_999_999;
export const MAX_QUANTITY_THOUSANDTHS = 999_999_999;
const MAX_INSTALLMENTS = 60;

/** The amount bound as refusals write it. */
export const MAX_AMOUNT_TEXT = "R$ 999.999.999,99";
/** The quantity bound as refusals write it. */
export const MAX_QUANTITY_TEXT = "999.999,999";

const refuse = (message: string): never => {
  throw new HttpError(422, message);
};

/** Decimal places of the number as written in its shortest form (1e-7 has seven). */
export function decimalPlaces(value: number): number {
  const [mantissa, exponent] = String(Math.abs(value)).split("e") as [string, string | undefined];
  const fraction = mantissa.split(".")[1]?.length ?? 0;
  return Math.max(0, fraction - Number(exponent ?? 0));
}

/** The amount in centavos, or a 422 naming the field when it passes the bound or has more than two decimals. */
function boundedAmountCents(value: number, label: string): number {
  if (!(Math.abs(value) <= MAX_AMOUNT_CENTS / 100)) refuse(`${label}: no máximo ${MAX_AMOUNT_TEXT}.`);
  if (decimalPlaces(value) > 2) refuse(`${label}: no máximo duas casas decimais.`);
  return Math.round(value * 100);
}

/** The quantity in thousandths, or a 422 naming the field when it passes the bound or has more than three decimals. */
function boundedQuantityThousandths(value: number, label: string): number {
  if (!(Math.abs(value) <= MAX_QUANTITY_THOUSANDTHS / 1000)) refuse(`${label}: no máximo ${MAX_QUANTITY_TEXT}.`);
  if (decimalPlaces(value) > 3) refuse(`${label}: no máximo três casas decimais.`);
  return Math.round(value * 1000);
}

export function checkAmount(value: number, label: string): number {
  boundedAmountCents(value, label);
  return value;
}

export function checkQuantity(value: number, label: string): number {
  boundedQuantityThousandths(value, label);
  return value;
}

/**
 * Quantity × unit price in centavos; a 422 when it passes the bound. Both numbers are checked
 * first, so the product stays far inside safe integers. A unit cost may carry more decimals than
 * an amount (a purchase's cost is sent as typed), and the line is rounded to the centavo.
 */
export function boundedLineCents(quantity: number, unitPrice: number, label: string, options: { anyDecimals?: boolean } = {}): number {
  boundedQuantityThousandths(quantity, `${label}, quantidade`);
  if (options.anyDecimals) checkMagnitude(unitPrice, `${label}, custo`);
  else boundedAmountCents(unitPrice, `${label}, preço`);
  const cents = Math.round(quantity * unitPrice * 100);
  if (!(Math.abs(cents) <= MAX_AMOUNT_CENTS)) refuse(`${label}: o total da linha passa de ${MAX_AMOUNT_TEXT}.`);
  return cents;
}

function checkMagnitude(value: number, label: string): void {
  if (!(Math.abs(value) <= MAX_AMOUNT_CENTS / 100)) refuse(`${label}: no máximo ${MAX_AMOUNT_TEXT}.`);
}

export function checkDocumentCents(cents: number, label = "Total"): number {
  if (!(cents <= MAX_AMOUNT_CENTS)) refuse(`${label}: passa de ${MAX_AMOUNT_TEXT}.`);
  return cents;
}

export function checkInstallments(count: number, totalCents: number): number {
  if (!Number.isInteger(count) || count < 1 || count > MAX_INSTALLMENTS) refuse(`Parcelas: de 1 a ${MAX_INSTALLMENTS}.`);
  if (count > Math.max(1, totalCents)) refuse("Parcelas: no máximo uma por centavo do total (cada parcela de pelo menos R$ 0,01).");
  return count;
}
