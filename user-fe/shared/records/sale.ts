import type { PaymentMethod } from "./payment-method";

export type SaleStatus = "autorizada" | "pendente" | "contingencia" | "rejeitada" | "cancelada";

/** @public The stand-in's contract test reads this record by name. */
export interface SaleItem {
  id: string;
  saleId: string;
  productId: string;
  productName: string;
  quantity: number;
  unitPrice: number;
  itemId: string | null;
}

export interface SaleDetailItem extends SaleItem {
  productItem: { attributeValues: { attribute: { name: string }; value: string }[] } | null;
  product: {
    /** The product's unit ("UN", "KG", "PC"…); a server that does not send it leaves "UN". */
    unit?: string;
    warrantyAvailable: boolean;
    warrantyMonths: number | null;
    customProperties: { attributeId: string; name: string; value: string }[];
  } | null;
}

export interface SalePayment {
  method: PaymentMethod | string;
  // May arrive as numeric text; readers convert it with toNumber.
  amount: number | string;
  installments?: number;
}

interface SaleNfceFields {
  nfceNumber: number | null;
  nfceSeries: number | null;
  nfceKey: string | null;
  nfceProtocol: string | null;
  nfceAuthorizedAt: string | null;
  nfceEnvironment: 1 | 2 | null;
  nfceEmissionType: 1 | 9 | null;
  nfceQrCode: string | null;
  nfceContingencyAt: string | null;
}

export interface Sale extends SaleNfceFields {
  id: string;
  date: string;
  customerId: string | null;
  items: SaleItem[];
  subtotal: number;
  discount: number;
  total: number;
  payments: SalePayment[];
  paymentMethod: PaymentMethod | string;
  status: SaleStatus;
  nfceStatusCode: string | null;
  nfceStatusMessage: string | null;
  operator: string;
  sellerUserId: string | null;
  rejectionReason: string | null;
}

export interface SaleDetail extends Omit<Sale, "items"> {
  items: SaleDetailItem[];
}

export interface SaleResult extends SaleNfceFields {
  sale: Sale;
  status: SaleStatus;
  rejectionReason: string | null;
}

export interface CreateSaleRequest {
  items: { productId: string; quantity: number; unitPrice: number; itemId?: string }[];
  customerId?: string;
  payments: SalePayment[];
  discount: number;
  emitNFCe: boolean;
  sellerUserId?: string;
}

export interface SaleListQuery {
  status?: SaleStatus;
  from?: string;
  to?: string;
  page?: number;
  perPage?: number;
}

export interface SaleList {
  data: Sale[];
  total: number;
}
