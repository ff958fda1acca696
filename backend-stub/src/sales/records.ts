// A recorded sale as the stand-in keeps it and as the interface reads it.

export type SaleStatus = "autorizada" | "pendente" | "contingencia" | "rejeitada" | "cancelada";

export interface SaleItemRecord {
  id: string;
  saleId: string;
  productId: string;
  productName: string;
  quantity: number;
  unitPrice: number;
  itemId: string | null;
  /**
   * The product's cost per unit when the sale was made (null: unknown then). The margin of a sale
   * never moves with a later cost. Lines stored before it was recorded lack it: their cost is unknown.
   */
  unitCost?: number | null;
}

export interface SalePaymentRecord {
  method: string;
  amount: number;
  installments?: number;
}

export interface NfceFields {
  nfceNumber: number | null;
  nfceSeries: number | null;
  nfceKey: string | null;
  nfceProtocol: string | null;
  nfceAuthorizedAt: string | null;
  nfceEnvironment: 1 | 2 | null;
  nfceEmissionType: 1 | 9 | null;
  nfceQrCode: string | null;
  nfceStatusCode: string | null;
  nfceStatusMessage: string | null;
  nfceContingencyAt: string | null;
}

export interface StubSale extends NfceFields {
  id: string;
  storeId: string;
  date: string;
  customerId: string | null;
  items: SaleItemRecord[];
  subtotal: number;
  discount: number;
  total: number;
  payments: SalePaymentRecord[];
  paymentMethod: string;
  status: SaleStatus;
  operator: string;
  sellerUserId: string | null;
  rejectionReason: string | null;
  /** The cash-register session the sale was taken into (absent or null: none was open). */
  cashRegisterSessionId?: string | null;
  /** false: the sale took no stock (a service order's parts left when consumed), so its cancellation gives none back. */
  tookStock?: boolean;
  /** Units of products counted by unit that the sale took without a line naming them (a converted quote's). */
  takenUnitIds?: string[];
  /** When the sale (or its NFC-e) was cancelled; a seller's commission is reversed in that month. */
  cancelledAt?: string;
}

/** What the state's web service answers the next time a sale's NFC-e is sent. */
export type NfceOutcome = "authorized" | "pending" | "contingency" | "rejected";

export interface FiscalScript {
  /** The outcome for every sale without one of its own. */
  defaultOutcome: NfceOutcome;
  outcomes: Map<string, NfceOutcome>;
  rejectionReason: string | null;
  /** A fixed clock for the fiscal deadlines; null: the real time. */
  fixedNow: number | null;
  /** The national system has no DANFS-e to hand out (its PDF is answered 422). */
  nfsePdfRefused: boolean;
}

export const SALE_STATUSES: readonly SaleStatus[] = ["autorizada", "pendente", "contingencia", "rejeitada", "cancelada"];

export function createFiscalScript(): FiscalScript {
  return { defaultOutcome: "authorized", outcomes: new Map(), rejectionReason: null, fixedNow: null, nfsePdfRefused: false };
}

export const fiscalNow = (script: FiscalScript) => script.fixedNow ?? Date.now();

export function toSale(sale: StubSale) {
  const { storeId: _storeId, tookStock: _tookStock, takenUnitIds: _takenUnitIds, cancelledAt: _cancelledAt, ...record } = sale;
  // The cost stays on the server: the sale is read by cashiers too, and costs need view_cost.
  const items = sale.items.map(({ unitCost: _unitCost, ...item }) => item);
  return structuredClone({ ...record, items });
}

export function toSaleResult(sale: StubSale) {
  return {
    sale: toSale(sale),
    status: sale.status,
    nfceNumber: sale.nfceNumber,
    nfceSeries: sale.nfceSeries,
    nfceKey: sale.nfceKey,
    nfceQrCode: sale.nfceQrCode,
    nfceProtocol: sale.nfceProtocol,
    nfceAuthorizedAt: sale.nfceAuthorizedAt,
    nfceEnvironment: sale.nfceEnvironment,
    nfceEmissionType: sale.nfceEmissionType,
    nfceContingencyAt: sale.nfceContingencyAt,
    rejectionReason: sale.rejectionReason,
  };
}

export const NO_NFCE: NfceFields = {
  nfceNumber: null,
  nfceSeries: null,
  nfceKey: null,
  nfceProtocol: null,
  nfceAuthorizedAt: null,
  nfceEnvironment: null,
  nfceEmissionType: null,
  nfceQrCode: null,
  nfceStatusCode: null,
  nfceStatusMessage: null,
  nfceContingencyAt: null,
};
