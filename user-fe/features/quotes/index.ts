export * from "./api";
export { QuoteDocument, type QuoteDocumentProps } from "./document/QuoteDocument";
export type * from "./document/types";
export { QUOTE_DOCUMENT_TEXTS } from "./document/texts";
export { PublicQuotePage } from "./public/PublicQuotePage";
export { QuoteListPage } from "./list/QuoteListPage";
export { QuoteDetailPage } from "./detail/components/QuoteDetailPage";
