export type PersonType = "PF" | "PJ";

function digitsOf(text: string): string {
  return text.replace(/\D/g, "");
}

// CNPJs issued since July 2026 may carry letters A–Z in their first twelve positions (the two check
// digits stay digits), so a CNPJ keeps its letters, upper-cased, where a CPF keeps only digits.
export function cnpjCharacters(text: string): string {
  return text.toUpperCase().replace(/[^0-9A-Z]/g, "");
}

const CNPJ_SHAPE = /^[0-9A-Z]{12}[0-9]{2}$/;

// Fourteen characters, letters only in the first twelve: a CNPJ, not a CPF with extra digits.
export function isCnpjShaped(text: string): boolean {
  return CNPJ_SHAPE.test(cnpjCharacters(text));
}

function maskCpf(d: string): string {
  return `${d.slice(0, 3)}.${d.slice(3, 6)}.${d.slice(6, 9)}-${d.slice(9, 11)}${d.slice(11)}`;
}

function maskCnpj(d: string): string {
  return `${d.slice(0, 2)}.${d.slice(2, 5)}.${d.slice(5, 8)}/${d.slice(8, 12)}-${d.slice(12, 14)}${d.slice(14)}`;
}

// While a document is still being typed it has too few digits for the mask: the bare digits are
// shown instead of a half-filled mask.
export function formatCpf(text: string): string {
  const d = digitsOf(text);
  return d.length >= 11 ? maskCpf(d) : d;
}

export function formatCnpj(text: string): string {
  const d = cnpjCharacters(text);
  return d.length >= 14 ? maskCnpj(d) : d;
}

export function formatDocument(document: string | null | undefined, personType: PersonType): string {
  if (!document) return "";
  return personType === "PF" ? formatCpf(document) : formatCnpj(document);
}

export function formatDocumentDigits(digits: string): string {
  if (digits.length === 11) return maskCpf(digits);
  if (digits.length === 14) return maskCnpj(digits);
  return digits;
}

function allSameCharacter(d: string): boolean {
  return /^(.)\1*$/.test(d);
}

function cpfCheckDigit(d: string, count: number): number {
  let sum = 0;
  for (let i = 0; i < count; i++) sum += Number(d[i]) * (count + 1 - i);
  const digit = (10 * sum) % 11;
  return digit === 10 ? 0 : digit;
}

// "111.111.111-11" passes the check-digit arithmetic but is no one's CPF.
export function isValidCpf(text: string): boolean {
  const d = digitsOf(text);
  if (d.length !== 11 || allSameCharacter(d)) return false;
  return cpfCheckDigit(d, 9) === Number(d[9]) && cpfCheckDigit(d, 10) === Number(d[10]);
}

// Each character counts as its code minus 48: "0"–"9" are 0–9 as always, "A" is 17, "Z" is 42.
function cnpjCheckDigit(d: string, count: number): number {
  let sum = 0;
  let weight = 2;
  for (let i = count - 1; i >= 0; i--) {
    sum += (d.charCodeAt(i) - 48) * weight;
    weight = weight === 9 ? 2 : weight + 1;
  }
  const remainder = sum % 11;
  return remainder < 2 ? 0 : 11 - remainder;
}

export function isValidCnpj(text: string): boolean {
  const d = cnpjCharacters(text);
  if (!isCnpjShaped(d) || allSameCharacter(d)) return false;
  return cnpjCheckDigit(d, 12) === Number(d[12]) && cnpjCheckDigit(d, 13) === Number(d[13]);
}
