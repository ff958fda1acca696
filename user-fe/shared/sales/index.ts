export * from "./payment-methods";
export * from "./nfce-format";
export * from "./sale-short-id";
export { saleColumns, type SaleColumn } from "./sale-columns";
export { SALE_TEXTS } from "./sale-texts";
