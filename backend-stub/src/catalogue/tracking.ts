// The conversions between stock counted as one number and stock counted unit by unit, and the
// switch that stops counting. Each answers the refusal it has for the product as it stands.

import { HttpError } from "../errors.js";
import type { Product } from "../records.js";

const STOP_COUNTING_WITH_STOCK_MESSAGE = "Zere o estoque antes de deixar de controlá-lo.";
const ALREADY_SERIALIZED_MESSAGE = "O produto já é controlado por unidade.";
const NOT_SERIALIZED_MESSAGE = "O produto não é controlado por unidade.";
const UNTRACKED_CONVERSION_MESSAGE = "Ative o controle de estoque antes de converter para unidades.";
const FRACTIONAL_STOCK_MESSAGE = "O estoque tem fração: ajuste-o para um número inteiro de unidades antes de converter.";
const NEGATIVE_STOCK_MESSAGE = "O estoque está negativo: ajuste-o antes de converter.";
const SERVICE_UNITS_MESSAGE = "Serviços não têm unidades.";
const CONFIRM_CONVERSION_MESSAGE = "Confirme a conversão.";

// Any stock left, fractions included, keeps the count on: 0.5 kg is still stock.
export function stopCountingRefusal(product: Product): HttpError | null {
  return product.stock !== 0 ? new HttpError(409, STOP_COUNTING_WITH_STOCK_MESSAGE) : null;
}

// One unit is created per unit of stock, so the stock must be a whole number of units.
export function toSerializedRefusal(product: Product): HttpError | null {
  if (product.type === "service") return new HttpError(422, SERVICE_UNITS_MESSAGE);
  if (product.trackingType === "serialized") return new HttpError(409, ALREADY_SERIALIZED_MESSAGE);
  if (product.trackingType === "none") return new HttpError(409, UNTRACKED_CONVERSION_MESSAGE);
  if (product.stock < 0) return new HttpError(409, NEGATIVE_STOCK_MESSAGE);
  if (!Number.isInteger(product.stock)) return new HttpError(409, FRACTIONAL_STOCK_MESSAGE);
  return null;
}

export function toAggregateRefusal(product: Product, confirmed: unknown): HttpError | null {
  if (confirmed !== true) return new HttpError(422, CONFIRM_CONVERSION_MESSAGE);
  if (product.trackingType !== "serialized") return new HttpError(409, NOT_SERIALIZED_MESSAGE);
  return null;
}
