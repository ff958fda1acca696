import { ItemKind, type CustomerAddress } from "@/shared/records";

export { ItemKind };

export const ServiceOrderStatus = {
  ABERTA: "aberta",
  EM_EXECUCAO: "em_execucao",
  PRONTA: "pronta",
  ENTREGUE: "entregue",
  CANCELADA: "cancelada",
} as const;
export type ServiceOrderStatus = (typeof ServiceOrderStatus)[keyof typeof ServiceOrderStatus];

export const SERVICE_ORDER_STATUS_LABELS: Record<ServiceOrderStatus, string> = {
  aberta: "Aberta",
  em_execucao: "Em execução",
  pronta: "Pronta",
  entregue: "Entregue",
  cancelada: "Cancelada",
};

// The statuses the interface offers next; the back-end performs the same table.
export const SERVICE_ORDER_TRANSITIONS: Record<ServiceOrderStatus, readonly ServiceOrderStatus[]> = {
  aberta: ["em_execucao", "cancelada"],
  em_execucao: ["pronta", "cancelada"],
  pronta: ["entregue", "em_execucao", "cancelada"],
  entregue: [],
  cancelada: [],
};

// Only in these may lines be added, removed or consumed.
export const EDITABLE_SERVICE_ORDER_STATUSES: readonly ServiceOrderStatus[] = ["aberta", "em_execucao"];

// The source of a line added after the order was opened ("fora do orçamento").
export const ADDED_LINE_SOURCE = "added";

export interface ServiceOrderItem {
  id: string;
  // Null for a line outside the catalogue, which cannot be billed.
  productId: string | null;
  description: string;
  kind: ItemKind;
  quantity: number;
  unitPrice: number;
  // When a part left the stock; always null for labour.
  consumedAt: string | null;
  source: string;
  position: number;
}

interface ServiceOrderCustomer {
  name: string;
  phone: string | null;
  address?: CustomerAddress | null;
}

interface ServiceOrderAsset {
  identifier: string | null;
  description: string;
}

interface ServiceOrderExtraField {
  key: string;
  label: string;
  value: string;
}

export interface ServiceOrder {
  id: string;
  number: number;
  status: ServiceOrderStatus;
  quoteId: string;
  quoteNumber: number | null;
  customer: ServiceOrderCustomer | null;
  asset: ServiceOrderAsset | null;
  extraFields: ServiceOrderExtraField[];
  openedAt: string;
  deliveredAt: string | null;
  saleId: string | null;
  notes: string | null;
  estimatedLaborTotal: number;
  estimatedPartsTotal: number;
  estimatedTotal: number;
  laborTotal: number;
  partsTotal: number;
  // What billing charges.
  total: number;
  items: ServiceOrderItem[];
}

export interface ServiceOrderItemInput {
  id?: string;
  productId?: string;
  description: string;
  kind: ItemKind;
  quantity: number;
  unitPrice: number;
}

// Every unconsumed line the order keeps, in order; consumed lines are never sent.
export interface ServiceOrderItemsUpdate {
  items: ServiceOrderItemInput[];
}

export type ServiceOrderConsumeRequest =
  // A planned part; a null cost means the catalogue's cost of today.
  | { itemId: string; quantity: number; unitCost: number | null }
  // Extra material taken from the catalogue into the order, charged at unitPrice.
  | { productId: string; quantity: number; unitPrice: number };

export const SERVICE_ORDER_PAYMENT_METHODS = ["pix", "dinheiro", "debito", "credito"] as const;
export type ServiceOrderPaymentMethod = (typeof SERVICE_ORDER_PAYMENT_METHODS)[number];

export interface ServiceOrderPayment {
  method: ServiceOrderPaymentMethod;
  amount: number;
}

interface ServiceOrderMarginTotals {
  revenue: number;
  partsCost: number;
  laborCost: number;
  margin: number;
}

export interface ServiceOrderMarginLine extends ServiceOrderMarginTotals {
  id: string;
  number: number;
  deliveredAt: string;
  customerName: string | null;
  billed: boolean;
  unknownCostLines: number;
}

export interface ServiceOrderMarginReport {
  totals: ServiceOrderMarginTotals;
  lines: ServiceOrderMarginLine[];
}

export interface ServiceOrderListFilters {
  status?: ServiceOrderStatus;
  quoteId?: string;
  page?: number;
  perPage?: number;
}

export interface ServiceOrderListAnswer {
  data: ServiceOrder[];
  total: number;
}

// A line counts as realised when it is labour or a consumed part: what the order prints and bills.
export function isRealizedLine(item: Pick<ServiceOrderItem, "kind" | "consumedAt">): boolean {
  return item.kind === ItemKind.SERVICE || item.consumedAt !== null;
}
