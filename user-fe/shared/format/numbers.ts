// Numbers typed by people use the decimal comma; numbers from the back-end use the point.

export function parseBrDecimal(value: string | number): number {
  // A number is already read: taking its text apart by the Brazilian rule would turn 12.5 into 125.
  if (typeof value === "number") return Number.isFinite(value) ? value : 0;
  const text = value.split(".").join("").replace(",", ".");
  const parsed = Number.parseFloat(text);
  return Number.isFinite(parsed) ? parsed : 0;
}

// null: the field was left blank (no percentage); undefined: what was typed is not one.
export function parsePercent(text: string): number | null | undefined {
  const trimmed = text.trim();
  if (trimmed === "") return null;
  const parsed = Number.parseFloat(trimmed.replace(",", "."));
  if (!Number.isFinite(parsed) || parsed < 0 || parsed > 100) return undefined;
  return parsed;
}

export function toNumber(value: number | string): number {
  const parsed = typeof value === "number" ? value : Number.parseFloat(value);
  return Number.isFinite(parsed) ? parsed : 0;
}

export function toDecimalText(value: number | null | undefined): string {
  if (value === null || value === undefined) return "";
  return String(value).replace(".", ",");
}
