import { isValidCnpj, isValidCpf } from "@/shared/format";

export const PIX_KEY_INVALID = "Use CPF, CNPJ, e-mail, telefone com +55 ou a chave aleatória";

export type PixKeyKind = "random" | "email" | "phone" | "document";

const RANDOM_KEY = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;
const EMAIL_KEY = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const DOCUMENT_CHARACTERS = /^[\d.\-/\s]+$/;
// A CNPJ may carry letters in its first twelve positions.
const CNPJ_CHARACTERS = /^[\dA-Z.\-/\s]+$/i;
const MAX_EMAIL_LENGTH = 77;

// The first rule that matches decides; a phone-looking key that fails the phone rule is not tried
// as a CPF. Answers the kind, or null for a text that is no Pix key.
export function pixKeyKind(typed: string): PixKeyKind | null {
  const key = typed.trim();
  if (RANDOM_KEY.test(key)) return "random";
  if (EMAIL_KEY.test(key) && key.length <= MAX_EMAIL_LENGTH) return "email";
  const digits = key.replace(/\D/g, "");
  if (key.startsWith("+") || /^55\d{10,11}$/.test(digits)) {
    const national = digits.startsWith("55") ? digits.slice(2) : digits;
    return national.length === 10 || national.length === 11 ? "phone" : null;
  }
  if (DOCUMENT_CHARACTERS.test(key) && digits.length === 11 && isValidCpf(digits)) return "document";
  if (CNPJ_CHARACTERS.test(key) && isValidCnpj(key)) return "document";
  return null;
}

// The company form's message for the field, or null when the key is acceptable.
export function pixKeyError(typed: string): string | null {
  return pixKeyKind(typed) === null ? PIX_KEY_INVALID : null;
}
