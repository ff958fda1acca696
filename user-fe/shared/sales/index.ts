export * from "./payment-methods";
export * from "./nfce-format";
