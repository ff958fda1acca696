// NF-e drafts: the list with the dialog that assembles one from a Bling order, and the draft page.
export { NfeDraftListPage } from "./components/NfeDraftListPage";
export { NfeDraftPage } from "./components/NfeDraftPage";
export type * from "./api";
