// Whether a text is a Pix key, the way the company form tells them apart: the first rule that
// matches decides, so a text that looks like a phone and fails as one is not tried as a CPF.

import { documentCharacters, isValidCnpj, isValidCpf } from "../documents.js";

const RANDOM_KEY = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;
const EMAIL_KEY = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const MAX_EMAIL_LENGTH = 77;
const DOCUMENT_CHARACTERS = /^[\d.\-/\s]+$/;
// A CNPJ may carry letters in its first twelve positions.
const CNPJ_CHARACTERS = /^[\dA-Z.\-/\s]+$/i;

export function isPixKey(typed: string): boolean {
  const key = typed.trim();
  if (RANDOM_KEY.test(key)) return true;
  if (EMAIL_KEY.test(key) && key.length <= MAX_EMAIL_LENGTH) return true;
  const digits = key.replace(/\D/g, "");
  if (key.startsWith("+") || /^55\d{10,11}$/.test(digits)) {
    const national = digits.startsWith("55") ? digits.slice(2) : digits;
    return national.length === 10 || national.length === 11;
  }
  if (DOCUMENT_CHARACTERS.test(key) && digits.length === 11) return isValidCpf(digits);
  return CNPJ_CHARACTERS.test(key) && isValidCnpj(documentCharacters("PJ", key));
}
