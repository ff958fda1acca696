export { salesApi } from "./api";
export type * from "@/shared/records/sale";
export {
  PAYMENT_METHOD_LABELS,
  COUNTER_PAYMENT_METHODS,
  paymentMethodLabel,
  formatNfceKey,
  formatNfceNumber,
  formatNfceSeries,
  canCancelNfce,
} from "@/shared/sales";

export { SalesListPage } from "./components/SalesListPage";
export { SaleDetailPage } from "./components/SaleDetailPage";
