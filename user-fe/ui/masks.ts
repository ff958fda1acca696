export type MaskKind = "cpf" | "cnpj" | "phone";

const MASK_LENGTH: Record<MaskKind, number> = { cpf: 11, cnpj: 14, phone: 11 };

// "#" stands for one character of the document; anything else is a separator written once a
// character follows it.
function patternFor(mask: MaskKind, count: number): string {
  if (mask === "cpf") return "###.###.###-##";
  if (mask === "cnpj") return "##.###.###/####-##";
  return count > 10 ? "(##) #####-####" : "(##) ####-####";
}

export function onlyDigits(text: string): string {
  return text.replace(/\D/g, "");
}

// A CNPJ may carry letters (upper-cased) in its first twelve positions; its two check digits, a
// CPF and a phone are digits only.
const CNPJ_LETTER_POSITIONS = 12;

function acceptsAt(mask: MaskKind, position: number, character: string): boolean {
  if (/\d/.test(character)) return true;
  return mask === "cnpj" && position < CNPJ_LETTER_POSITIONS && /[A-Z]/.test(character);
}

// The characters of the document in `text`, in order, cut to the mask's length.
export function maskCharacters(mask: MaskKind, text: string): string {
  let kept = "";
  for (const character of text.toUpperCase()) {
    if (kept.length >= MASK_LENGTH[mask]) break;
    if (acceptsAt(mask, kept.length, character)) kept += character;
  }
  return kept;
}

export function applyMask(mask: MaskKind, text: string): string {
  const characters = maskCharacters(mask, text);
  const pattern = patternFor(mask, characters.length);
  let out = "";
  let next = 0;
  for (const slot of pattern) {
    if (next >= characters.length) break;
    if (slot === "#") out += characters[next++];
    else out += slot;
  }
  return out;
}

export function charactersBefore(mask: MaskKind, text: string, position: number): number {
  return maskCharacters(mask, text.slice(0, position)).length;
}

// The caret position in `formatted` just after its `count`-th document character (0: the start).
export function positionAfterCharacters(formatted: string, count: number): number {
  if (count <= 0) return 0;
  let seen = 0;
  for (let i = 0; i < formatted.length; i++) {
    if (/[0-9A-Z]/.test(formatted[i])) seen++;
    if (seen === count) return i + 1;
  }
  return formatted.length;
}
