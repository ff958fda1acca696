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
