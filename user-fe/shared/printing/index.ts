export * from "./model";
export * from "./builders";
export * from "./layout";
export { encodeReceipt, hexDump, DRAWER_PULSE } from "./encode";
export * from "./printer-settings";
export { printDirect, printErrorMessage, directPrintJob, jobName } from "./print-direct";
export { RECEIPT_TEXTS, DANFE_COPY_LABELS, NON_FISCAL_COPY_LABELS } from "./texts";
