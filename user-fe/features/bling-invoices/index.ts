// NF-e issued in Bling from a sales order.
export { OrderInvoicePage } from "./components/OrderInvoicePage";
export { blingInvoicesApi } from "./api";
export type * from "./api";
