// Reading the values typed into a draft: the page sends the trimmed text, and the stand-in reads
// it by the field's kind, refusing rather than reshaping what it cannot read exactly.

import { HttpError } from "../errors.js";
import { MAX_AMOUNT_CENTS } from "../bounds.js";
import { MAX_BLING_QUANTITY, typedDecimals, typedNumber } from "../bling/decimal.js";
import { NFE_DRAFT_MESSAGES as M, type NfeFieldKind, type NfeFieldValue } from "./records.js";

const TEXT_LIMITS: Record<string, number> = { natOp: 60, infCpl: 5000 };
const CODE_LIMIT = 20;
const DECIMALS: Partial<Record<NfeFieldKind, number>> = { money: 2, price: 10, quantity: 4, rate: 4 };

// The NF-e's XML carries no control character but the line break and the tab: a NUL or a BEL
// pasted from another program would make SEFAZ refuse the whole NF.
const CONTROL_CHARACTER = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\u007F-\u009F]/;

const refuse = (message: string): never => {
  throw new HttpError(422, message);
};

/** The value of a typed text for a field; an empty text clears the field. */
export function readTypedValue(key: string, kind: NfeFieldKind, label: string, typed: unknown): NfeFieldValue {
  if (typeof typed !== "string") throw new HttpError(400, M.textValue(label));
  const text = typed.trim();
  if (text === "") return null;
  if (CONTROL_CHARACTER.test(text)) refuse(M.controlCharacter(label));
  if (kind === "text") {
    const limit = TEXT_LIMITS[key] ?? 5000;
    return text.length > limit ? refuse(M.length(label, limit)) : text;
  }
  if (kind === "code") return text.length > CODE_LIMIT ? refuse(M.length(label, CODE_LIMIT)) : text;
  const value = typedNumber(text) ?? refuse(M.number(label));
  const places = DECIMALS[kind]!;
  if (typedDecimals(text) > places) refuse(M.decimals(label, places));
  if (kind === "rate" && value > 100) refuse(M.rate(label));
  if (kind === "quantity" && value > MAX_BLING_QUANTITY) refuse(M.bound(label));
  if (kind === "quantity" && value === 0) refuse(M.quantityPositive(label));
  if ((kind === "money" || kind === "price") && Math.round(value * 100) > MAX_AMOUNT_CENTS) refuse(M.bound(label));
  if (kind === "price" && !Number.isSafeInteger(Math.round(value * 10_000_000_000))) refuse(M.bound(label));
  return value;
}
