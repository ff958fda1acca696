// What other features use of the ERP connection: its calls and records (the connection's status
// and authorisation, complementary billing from an order and its NFs) and the choice between NFs
// that share a number.
export * from "./api";
export { followBlingAuthorisation, BLING_UNSAFE_ADDRESS_MESSAGE } from "./authorisation";
export { InvoiceCandidatesPicker } from "./components/InvoiceCandidatesPicker";
