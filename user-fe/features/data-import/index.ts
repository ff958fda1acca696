// What other features use of the import: its page, its gate and its route's kinds.
export { ImportPage } from "./components/ImportPage";
export { ImportGate } from "./components/ImportGate";
