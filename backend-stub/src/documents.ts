// CPF and CNPJ as the server stores them: a CPF's digits; a CNPJ's characters, upper-cased, since
// CNPJs issued from July 2026 may carry letters A–Z in their first twelve positions.

export type PersonType = "PF" | "PJ";

const CNPJ_SHAPE = /^[0-9A-Z]{12}[0-9]{2}$/;

export function documentCharacters(type: PersonType, text: string): string {
  return type === "PF" ? text.replace(/\D/g, "") : text.toUpperCase().replace(/[^0-9A-Z]/g, "");
}

export function hasDocumentShape(type: PersonType, characters: string): boolean {
  return type === "PF" ? characters.length === 11 : CNPJ_SHAPE.test(characters);
}

// A CNPJ's check digits weigh each character by its code minus 48, so a digit counts as itself and
// a letter from 17 ("A") on.
export function isValidCnpj(characters: string): boolean {
  if (!CNPJ_SHAPE.test(characters) || /^(.)\1{13}$/.test(characters)) return false;
  const check = (length: number) => {
    const weights = length === 12 ? [5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2] : [6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
    const sum = weights.reduce((total, weight, index) => total + weight * (characters.charCodeAt(index) - 48), 0);
    const rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
  };
  return check(12) === Number(characters[12]) && check(13) === Number(characters[13]);
}

// "111.111.111-11" passes the check-digit arithmetic but is no one's CPF.
export function isValidCpf(digits: string): boolean {
  if (!/^\d{11}$/.test(digits) || /^(\d)\1{10}$/.test(digits)) return false;
  const check = (length: number) => {
    const sum = [...digits.slice(0, length)].reduce((total, digit, index) => total + Number(digit) * (length + 1 - index), 0);
    const rest = (sum * 10) % 11;
    return rest === 10 ? 0 : rest;
  };
  return check(9) === Number(digits[9]) && check(10) === Number(digits[10]);
}
