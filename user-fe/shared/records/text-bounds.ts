// Upper bounds of the free texts that other pages list (the back-end holds the same ones): a
// description or a name pasted at thousands of characters never reaches a list or a bank slip.

/** Descriptions of finance entries and recurrences. */
export const DESCRIPTION_MAX = 255;
/** Names of customers and suppliers. */
export const PARTY_NAME_MAX = 120;
/** Names of products and the company's trade and legal names, bound as customers' are. */
export const PRODUCT_NAME_MAX = 120;
export const COMPANY_NAME_MAX = 120;
/** Category names, which product lists and filters show beside the product's. */
export const CATEGORY_NAME_MAX = 60;

const tooLongMessage = (label: string, max: number) => `${label}: no máximo ${max} caracteres.`;
const controlCharactersMessage = (label: string) => `${label}: não use quebras de linha nem caracteres de controle.`;

// Tab, line breaks, NUL and the other C0 and C1 controls, the Unicode line and paragraph
// separators, and the invisible zero-width space, word joiner and byte-order mark: none belongs in
// a name or an e-mail address, and a name made only of them would look blank.
const CONTROL_CHARACTERS = /[\u0000-\u001f\u007f-\u009f\u200b\u2028\u2029\u2060\ufeff]/;

const hasControlCharacters = (text: string) => CONTROL_CHARACTERS.test(text);

/** Why a typed name may not be saved (a control or invisible character, or past `max` once trimmed), or null. */
export function nameProblem(text: string, label: string, max: number): string | null {
  if (hasControlCharacters(text)) return controlCharactersMessage(label);
  if ([...text.trim()].length > max) return tooLongMessage(label, max);
  return null;
}

/** A form schema's refinement of a name field: the name's problem, when it has one, becomes the field's issue. */
export const nameIssue =
  (label: string, max: number) =>
  (name: string, ctx: { addIssue: (issue: { code: "custom"; message: string }) => void }) => {
    const problem = nameProblem(name, label, max);
    if (problem) ctx.addIssue({ code: "custom", message: problem });
  };
