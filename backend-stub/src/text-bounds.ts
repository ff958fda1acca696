// Upper bounds of free texts that other pages list: a description or a name pasted at 10,000
// characters must not reach a list, a summary or a customer's bank slip. One bound per kind of
// text, the same in the interface's forms; the text is counted after trimming.

import { HttpError } from "./errors.js";

/** Descriptions of finance entries and recurrences (their titles carry them). */
export const DESCRIPTION_MAX = 255;
/** Names of customers and suppliers. */
export const PARTY_NAME_MAX = 120;

export const tooLongMessage = (label: string, max: number) => `${label}: no máximo ${max} caracteres.`;

/** The trimmed text, or a 422 naming the field when it passes `max` characters. */
export function boundedText(text: string, label: string, max: number, status = 422): string {
  const trimmed = text.trim();
  if ([...trimmed].length > max) throw new HttpError(status, tooLongMessage(label, max));
  return trimmed;
}
