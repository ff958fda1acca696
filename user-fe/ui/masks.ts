export type MaskKind = "cpf" | "cnpj" | "phone";

export const MASK_DIGITS: Record<MaskKind, number> = { cpf: 11, cnpj: 14, phone: 11 };

// "#" stands for a digit; anything else is a separator written once a digit follows it.
function patternFor(mask: MaskKind, digitCount: number): string {
  if (mask === "cpf") return "###.###.###-##";
  if (mask === "cnpj") return "##.###.###/####-##";
  return digitCount > 10 ? "(##) #####-####" : "(##) ####-####";
}

export function onlyDigits(text: string): string {
  return text.replace(/\D/g, "");
}

export function applyMask(mask: MaskKind, text: string): string {
  const digits = onlyDigits(text).slice(0, MASK_DIGITS[mask]);
  const pattern = patternFor(mask, digits.length);
  let out = "";
  let next = 0;
  for (const slot of pattern) {
    if (next >= digits.length) break;
    if (slot === "#") out += digits[next++];
    else out += slot;
  }
  return out;
}

export function digitsBefore(text: string, position: number): number {
  return onlyDigits(text.slice(0, position)).length;
}

// The caret position in `formatted` just after its `count`-th digit (0: the start).
export function positionAfterDigits(formatted: string, count: number): number {
  if (count <= 0) return 0;
  let seen = 0;
  for (let i = 0; i < formatted.length; i++) {
    if (/\d/.test(formatted[i])) seen++;
    if (seen === count) return i + 1;
  }
  return formatted.length;
}
