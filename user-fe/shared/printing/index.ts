export * from "./model";
export * from "./builders";
export * from "./layout";
export * from "./printer-settings";
// The encoder is not exported here: its modules (encode, direct-print-job) are imported by name
// where bytes are needed, so that importing this index never puts it into a page's first load.
export { printDirect, printErrorMessage } from "./print-direct";
export { PrintProvider, usePrint } from "./provider";
export { PrintDocumentView } from "./components/PrintDocumentView";
export { WarrantyTerm } from "./components/WarrantyTerm";
export { useReceiptPrint } from "./components/useReceiptPrint";
export { useReceiptCompany } from "./useReceiptCompany";
export * from "./quote-document";
