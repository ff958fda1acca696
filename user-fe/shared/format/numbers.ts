// Numbers typed by people use the decimal comma; numbers from the back-end use the point.
//
// A typed number is read once, strictly, and either it is a number in the Brazilian form or it is
// refused: nothing is dropped from what the person typed and nothing after a number is ignored,
// so "1,2,3" is no number (not 1,2) and "1e15", "-5" or "12abc" are never reshaped into another.

/** What a typed text holds: nothing, a number, or something that is not a number. */
export type TypedNumber = { kind: "blank" } | { kind: "number"; value: number } | { kind: "invalid" };

const BLANK: TypedNumber = { kind: "blank" };
const INVALID: TypedNumber = { kind: "invalid" };

// Points group thousands in threes ("1.234.567"); one comma starts the decimals; a leading minus.
// The integer part may be absent (",5") and the decimals empty while typing ("12,").
const BRAZILIAN = /^(-?)(\d+|[1-9]\d{0,2}(?:\.\d{3})+)?(?:,(\d*))?$/;
// A numeric keypad writes "12.5": a point before one or two digits, and no comma, is the decimal point.
const KEYPAD = /^(-?)(\d+)\.(\d{1,2})$/;

// The number from its digits, so "0,1" is exactly what Number("0.1") is and no float sum drifts.
function fromParts(sign: string, whole: string, fraction: string): TypedNumber {
  if (whole === "" && fraction === "") return INVALID;
  const value = Number((sign === "-" ? "-" : "") + (whole === "" ? "0" : whole) + "." + (fraction === "" ? "0" : fraction));
  return { kind: "number", value: value + 0 };
}

/** A typed decimal read the Brazilian way ("1.234,56", "12,5", "-0,99"; "12.5" from a keypad). */
export function readBrDecimal(text: string): TypedNumber {
  const trimmed = text.trim();
  if (trimmed === "") return BLANK;
  const keypad = KEYPAD.exec(trimmed);
  if (keypad) return fromParts(keypad[1], keypad[2], keypad[3]);
  const match = BRAZILIAN.exec(trimmed);
  if (!match) return INVALID;
  return fromParts(match[1], (match[2] ?? "").split(".").join(""), match[3] ?? "");
}

/** Decimal places of a number as written in its shortest form (1e-7 has seven). */
export function decimalPlaces(value: number): number {
  const [mantissa, exponent] = String(Math.abs(value)).split("e") as [string, string | undefined];
  const fraction = mantissa.split(".")[1]?.length ?? 0;
  return Math.max(0, fraction - Number(exponent ?? 0));
}

/**
 * The number, read the Brazilian way; 0 when the text is blank or not a number. Strict: "1,2,3"
 * or "12abc" are no number (0), never the number they start with. A page that must tell "no
 * number" from 0 reads with `readBrDecimal`.
 */
export function parseBrDecimal(value: string | number): number {
  // A number is already read: taking its text apart by the Brazilian rule would turn 12.5 into 125.
  if (typeof value === "number") return Number.isFinite(value) ? value : 0;
  const typed = readBrDecimal(value);
  return typed.kind === "number" && Number.isFinite(typed.value) ? typed.value : 0;
}

export function toNumber(value: number | string): number {
  const parsed = typeof value === "number" ? value : Number.parseFloat(value);
  return Number.isFinite(parsed) ? parsed : 0;
}

export function toDecimalText(value: number | null | undefined): string {
  if (value === null || value === undefined) return "";
  return String(value).replace(".", ",");
}
