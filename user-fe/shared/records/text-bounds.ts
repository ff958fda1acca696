// Upper bounds of the free texts that other pages list (the back-end holds the same ones): a
// description or a name pasted at thousands of characters never reaches a list or a bank slip.

/** Descriptions of finance entries and recurrences. */
export const DESCRIPTION_MAX = 255;
/** Names of customers and suppliers. */
export const PARTY_NAME_MAX = 120;

export const tooLongMessage = (label: string, max: number) => `${label}: no máximo ${max} caracteres.`;
