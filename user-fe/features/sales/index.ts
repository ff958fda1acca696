export { salesApi, downloadNfceXml, type PosProduct } from "./api";
export { saleColumns, SALE_TEXTS, type SaleColumn } from "@/shared/sales";
export type * from "@/shared/records/sale";
export {
  PaymentMethod,
  PAYMENT_METHOD_LABELS,
  COUNTER_PAYMENT_METHODS,
  paymentMethodLabel,
  formatNfceKey,
  formatNfceNumber,
  formatNfceSeries,
  canCancelNfce,
  nfceConsultationUrl,
  NFCE_CONTINGENCY_DEADLINE_MS,
  NFCE_CANCEL_EXPIRED_TEXT,
  CSOSN_OPTIONS,
  DEFAULT_CSOSN,
  ORIGIN_OPTIONS,
  DEFAULT_ORIGIN,
} from "@/shared/sales";

import {
  canCancelNfce,
  CSOSN_OPTIONS,
  DEFAULT_CSOSN,
  DEFAULT_ORIGIN,
  formatNfceKey,
  formatNfceNumber,
  formatNfceSeries,
  nfceConsultationUrl,
  ORIGIN_OPTIONS,
} from "@/shared/sales";
import { downloadNfceXml } from "./api";

export const nfceHelpers = {
  formatNfceKey,
  formatNfceNumber,
  formatNfceSeries,
  canCancelNfce,
  downloadNfceXml,
  nfceConsultationUrl,
  CSOSN_OPTIONS,
  DEFAULT_CSOSN,
  ORIGIN_OPTIONS,
  DEFAULT_ORIGIN,
};
export { SalesListPage } from "./components/SalesListPage";
export { SaleDetailPage } from "./components/SaleDetailPage";
