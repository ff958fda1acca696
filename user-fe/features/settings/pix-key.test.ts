import { expect, test } from "vitest";
import { pixKeyError, pixKeyKind, PIX_KEY_INVALID } from "./pix-key";

const at = (length: number) => "a".repeat(length - "@loja.com.br".length) + "@loja.com.br";

test.each([
  ["random key, upper case", "123E4567-E89B-12D3-A456-426614174000", "random"],
  ["e-mail", "  pix@loja.com.br ", "email"],
  ["e-mail of 77 characters", at(77), "email"],
  ["e-mail of 78 characters", at(78), null],
  ["e-mail without a dot in the domain", "pix@loja", null],
  ["+55, area code and nine digits, with blanks and a dash", "+55 11 98765-4321", "phone"],
  ["55 and eleven digits", "5511987654321", "phone"],
  ["+1 555 0100 is not tried as a CPF", "+1 555 0100", null],
  ["eleven digits not starting with 55: a valid CPF", "529.982.247-25", "document"],
  ["eleven digits not starting with 55: an invalid CPF", "12345678900", null],
  ["CNPJ with its mask", "11.222.333/0001-81", "document"],
  ["CNPJ with wrong check digits", "11.222.333/0001-82", null],
  ["CNPJ with letters, with its mask", "12.ABC.345/01DE-35", "document"],
  ["CNPJ with letters and wrong check digits", "12.ABC.345/01DE-36", null],
  ["free text", "minha chave", null],
] as const)("%s", (_case, key, kind) => {
  expect(pixKeyKind(key)).toBe(kind);
  expect(pixKeyError(key)).toBe(kind === null ? PIX_KEY_INVALID : null);
});
