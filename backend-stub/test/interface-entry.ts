// The one module of the stand-in that the interface's tests import: the stub itself and its
// scripting (src/index.ts), the shop's calendar, the records and book-keeping that the browser
// suites seed or read back, and the spreadsheets the import suite uploads.

export * from "../src/index.js";
export { shopDayPlus, shopToday } from "../src/shop-day.js";
export { payCharge, registerCharge } from "../src/billing/bank.js";
export { purchasePayables } from "../src/finance/purchase-titles.js";
export type { StubFinanceTitle } from "../src/finance/records.js";
export { NO_NFCE, type StubSale } from "../src/sales/records.js";
export { zipNames } from "../src/accountant/zip.js";
export { cpfOf, csvBytes, xlsxBytes } from "./sheets.js";
