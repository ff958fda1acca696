export * from "./payment-methods";
export * from "./nfce-format";
export * from "./sale-short-id";
export { saleColumns } from "./sale-columns";
