export { type IdempotentWrite } from "./api";
export type * from "./records";
export { InventoryMovementsPage } from "./components/InventoryMovementsPage";
export { ManualStockEntryPage } from "./components/ManualStockEntryPage";
export { NfeXmlEntryPage } from "./components/NfeXmlEntryPage";
