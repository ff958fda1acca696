// Quantities as people read them: a whole number as its digits, anything else in the pt-BR form
// with thousands and a decimal comma ("0,735", "1.000.000,75"), the float noise of a sum dropped
// (0.1 + 0.2 shows as 0,3). Four decimals keep an NF-e item's quantity as the supplier wrote it.
const fractional = new Intl.NumberFormat("pt-BR", { maximumFractionDigits: 4 });

export function formatQuantity(value: number): string {
  return Number.isInteger(value) ? String(value) : fractional.format(value);
}
