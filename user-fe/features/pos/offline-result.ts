// The answer the counter shows for a sale kept in this computer's queue, shaped like the server's
// answer to an online sale: it prints a non-fiscal receipt.

import type { Sale, SalePayment, SaleResult } from "@/features/sales";
import type { CartItem } from "./cart";

export interface QueuedSale {
  id: string;
  occurredAt: string;
  items: CartItem[];
  subtotal: number;
  discount: number;
  total: number;
  payments: SalePayment[];
  operator: string;
  customerId: string | null;
  sellerUserId: string | null;
}

export function queuedSaleResult(sale: QueuedSale): SaleResult {
  const noNfce = {
    nfceNumber: null,
    nfceSeries: null,
    nfceKey: null,
    nfceProtocol: null,
    nfceAuthorizedAt: null,
    nfceEnvironment: null,
    nfceQrCode: null,
    nfceContingencyAt: null,
  };
  const record: Sale = {
    id: sale.id,
    date: sale.occurredAt,
    customerId: sale.customerId,
    items: sale.items.map((item, index) => ({
      id: sale.id + ":" + index,
      saleId: sale.id,
      productId: item.product.id,
      productName: item.product.name,
      quantity: item.quantity,
      unitPrice: item.unitPrice,
      itemId: item.itemId ?? null,
    })),
    subtotal: sale.subtotal,
    discount: sale.discount,
    total: sale.total,
    payments: sale.payments,
    paymentMethod: sale.payments[0]?.method ?? "dinheiro",
    status: "autorizada",
    ...noNfce,
    nfceEmissionType: 1,
    nfceStatusCode: null,
    nfceStatusMessage: null,
    operator: sale.operator,
    sellerUserId: sale.sellerUserId,
    rejectionReason: null,
  };
  return { sale: record, status: "autorizada", ...noNfce, nfceEmissionType: 1, rejectionReason: null };
}
