// Upper bounds of free texts that other pages list: a description or a name pasted at 10,000
// characters must not reach a list, a summary or a customer's bank slip. One bound per kind of
// text, the same in the interface's forms; the text is counted after trimming.

import { HttpError } from "./errors.js";

/** Descriptions of finance entries and recurrences (their titles carry them). */
export const DESCRIPTION_MAX = 255;
/** Names of customers and suppliers. */
export const PARTY_NAME_MAX = 120;
/** Names of products and the company's trade and legal names, bound as customers' are. */
export const PRODUCT_NAME_MAX = 120;
export const COMPANY_NAME_MAX = 120;
/** Category names, which product lists and filters show beside the product's. */
export const CATEGORY_NAME_MAX = 60;

export const tooLongMessage = (label: string, max: number) => `${label}: no máximo ${max} caracteres.`;
const controlCharactersMessage = (label: string) => `${label}: não use quebras de linha nem caracteres de controle.`;

// Tab, line breaks, NUL and the other C0 and C1 controls, the Unicode line and paragraph
// separators, and the invisible zero-width space, word joiner and byte-order mark: none belongs in
// a name, an e-mail address or a header line, and a name made only of them would look blank.
const CONTROL_CHARACTERS = /[\u0000-\u001f\u007f-\u009f\u200b\u2028\u2029\u2060\ufeff]/;

export const hasControlCharacters = (text: string) => CONTROL_CHARACTERS.test(text);

/** Refuses, with a 422 naming the field (or `status`), a text holding a control or invisible character. */
export function refuseControlCharacters(text: string, label: string, status = 422): void {
  if (hasControlCharacters(text)) throw new HttpError(status, controlCharactersMessage(label));
}

/** The trimmed text, or a 422 naming the field when it passes `max` characters. */
export function boundedText(text: string, label: string, max: number, status = 422): string {
  const trimmed = text.trim();
  if ([...trimmed].length > max) throw new HttpError(status, tooLongMessage(label, max));
  return trimmed;
}

/** Why a name may not be stored (a control or invisible character, or past `max`), or null. */
export function nameProblem(text: string, label: string, max: number): string | null {
  if (hasControlCharacters(text)) return controlCharactersMessage(label);
  if ([...text.trim()].length > max) return tooLongMessage(label, max);
  return null;
}

/** The trimmed name, or a 422 (or `status`) saying why it may not be stored. */
export function boundedName(text: string, label: string, max: number, status = 422): string {
  const problem = nameProblem(text, label, max);
  if (problem !== null) throw new HttpError(status, problem);
  return text.trim();
}
