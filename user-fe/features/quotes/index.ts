// What other features use of the quotes: the calls, the records and the status machine. The
// pages are imported by their routes from their own modules, so that a feature reading a quote
// record does not load the editor.
export * from "./api";
export { PublicQuotePage } from "./public/PublicQuotePage";
export { QuoteListPage } from "./list/QuoteListPage";
export { QuoteDetailPage } from "./detail/components/QuoteDetailPage";
