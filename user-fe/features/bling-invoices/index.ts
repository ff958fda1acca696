// NF-e issued in Bling from a sales order.
export { OrderInvoicePage } from "./components/OrderInvoicePage";
export type * from "./api";
