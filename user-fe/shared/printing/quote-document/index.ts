// The printed quote: the quotes' pages and the service orders print it.
export { QuoteDocument } from "./QuoteDocument";
export type * from "./types";
