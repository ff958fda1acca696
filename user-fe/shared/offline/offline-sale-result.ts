// A sale recorded offline, in the answer shape of an online sale: it prints a non-fiscal receipt.

interface OfflineSaleLine {
  productId: string;
  productName: string;
  quantity: number;
  unitPrice: number;
  itemId?: string | null;
}

interface OfflineSalePayment {
  method: string;
  amount: number;
  installments?: number;
}

export interface OfflineSaleInput {
  id: string;
  occurredAt: string;
  items: OfflineSaleLine[];
  subtotal: number;
  discount: number;
  total: number;
  payments: OfflineSalePayment[];
  operator: string;
  customerId: string | null;
  sellerUserId: string | null;
}

const NO_NFCE = {
  nfceNumber: null,
  nfceSeries: null,
  nfceKey: null,
  nfceProtocol: null,
  nfceAuthorizedAt: null,
  nfceEnvironment: null,
  nfceQrCode: null,
} as const;

export function toOfflineSaleResult(input: OfflineSaleInput) {
  const sale = {
    id: input.id,
    date: input.occurredAt,
    customerId: input.customerId,
    items: input.items.map((line, index) => ({
      id: `${input.id}:${index}`,
      saleId: input.id,
      productId: line.productId,
      productName: line.productName,
      quantity: line.quantity,
      unitPrice: line.unitPrice,
      itemId: line.itemId ?? null,
    })),
    subtotal: input.subtotal,
    discount: input.discount,
    total: input.total,
    payments: input.payments,
    paymentMethod: input.payments[0]?.method ?? "dinheiro",
    status: "autorizada" as const,
    ...NO_NFCE,
    nfceEmissionType: 1 as const,
    nfceContingencyAt: null,
    nfceStatusCode: null,
    nfceStatusMessage: null,
    operator: input.operator,
    sellerUserId: input.sellerUserId,
    rejectionReason: null,
  };
  return {
    sale,
    status: "autorizada" as const,
    nfceEmissionType: 1 as const,
    rejectionReason: null,
    ...NO_NFCE,
    nfceContingencyAt: null,
  };
}
