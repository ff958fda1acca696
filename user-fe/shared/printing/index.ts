export * from "./model";
export * from "./builders";
export * from "./layout";
export * from "./printer-settings";
// The encoder is not exported here: its modules (encode, direct-print-job) are imported by name
// where bytes are needed, so that importing this index never puts it into a page's first load.
export { printDirect, printErrorMessage } from "./print-direct";
export { RECEIPT_TEXTS, DANFE_COPY_LABELS, NON_FISCAL_COPY_LABELS } from "./texts";
export { PrintProvider, usePrint, type PrintFunction, type PrintOptions } from "./provider";
export { PrintDocumentView } from "./components/PrintDocumentView";
export { NonFiscalReceiptView } from "./components/NonFiscalReceiptView";
export { WarrantyTerm, type WarrantyTermProps } from "./components/WarrantyTerm";
export { useReceiptPrint, type ReceiptPrintOutcome } from "./components/useReceiptPrint";
export { WARRANTY_TEXTS } from "./texts";
export { useReceiptCompany, companyDocument, type ReceiptCompany } from "./useReceiptCompany";
export * from "./quote-document";
