export { OperationNaturesCard } from "./components/OperationNaturesCard";
export { FiscalIssuersCard } from "./components/FiscalIssuersCard";
export { operationNaturesApi, fiscalIssuersApi } from "./api";
export type * from "./api";
