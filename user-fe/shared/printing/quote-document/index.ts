// The printed quote: the quotes' pages and the service orders print it.
export { QuoteDocument, type QuoteDocumentProps } from "./QuoteDocument";
export type * from "./types";
export { QUOTE_DOCUMENT_TEXTS, numberedHeading } from "./texts";
export { documentAddressLine, groupLines, isFilled, lineTotal, shownExtraFields, type LineGroups } from "./rules";
