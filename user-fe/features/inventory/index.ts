export { inventoryApi, NfeItemMappingStatus, NfeItemMatchBy, type IdempotentWrite } from "./api";
export type * from "./records";
export { InventoryMovementsPage } from "./components/InventoryMovementsPage";
export { ManualStockEntryPage } from "./components/ManualStockEntryPage";
export { useSubmissionKey } from "./hooks/useSubmissionKey";
export { mayHaveBeenBooked, submissionKeyFor, type KeptSubmission } from "./submission-key";
export { NfeXmlEntryPage } from "./components/NfeXmlEntryPage";
