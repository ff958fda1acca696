export { serviceOrdersApi } from "./api";
export * from "./records";
