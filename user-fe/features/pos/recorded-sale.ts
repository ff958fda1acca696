// The sale found on record after a restart, in the shape the finished-sale view shows and prints.

import { toOfflineSaleResult } from "@/shared/offline";
import type { SalePayment, SaleResult } from "@/features/sales";
import { cartItemCount, cartSubtotal, cartTotal, type CartState } from "./cart";
import type { FinishedSale } from "./hooks/useSaleRecording";
import type { RecordedSaleNotice } from "./POSProvider";

function isFinishedSale(value: unknown): value is FinishedSale {
  if (typeof value !== "object" || value === null) return false;
  const { result, cart } = value as Partial<FinishedSale>;
  return typeof result?.sale?.id === "string" && Array.isArray(cart?.items);
}

function fromCart(cart: CartState, result: SaleResult, payments: SalePayment[], queued: boolean): FinishedSale {
  const subtotal = cartSubtotal(cart.items);
  return {
    result,
    queued,
    cart,
    itemCount: cartItemCount(cart.items),
    subtotal,
    total: cartTotal(subtotal, cart.discount),
    paymentsSent: payments,
    cashReceived: null,
    recordedEarlier: false,
    recordedHere: queued,
    reprint: true,
  };
}

// `operator` names who rang it, as the receipt prints it, for a sale only this computer's queue
// holds. Null when what was kept cannot be shown.
export function recordedSaleToShow(notice: RecordedSaleNotice, operator: string): FinishedSale | null {
  if (notice.kind === "shown") return isFinishedSale(notice.finished) ? { ...notice.finished, reprint: true } : null;
  if (notice.kind === "server") return fromCart(notice.cart, notice.result, notice.result.sale.payments ?? [], false);
  const { cart, saleId, queued } = notice;
  const subtotal = cartSubtotal(cart.items);
  const result = toOfflineSaleResult({
    id: saleId,
    occurredAt: queued.occurredAt,
    items: cart.items.map((item) => ({ productId: item.product.id, productName: item.product.name, quantity: item.quantity, unitPrice: item.unitPrice, itemId: item.itemId ?? null })),
    subtotal,
    discount: cart.discount,
    total: cartTotal(subtotal, cart.discount),
    payments: queued.payments,
    operator,
    customerId: cart.customer?.id ?? null,
    sellerUserId: cart.sellerUserId,
  }) as SaleResult;
  return fromCart(cart, result, queued.payments as SalePayment[], true);
}
