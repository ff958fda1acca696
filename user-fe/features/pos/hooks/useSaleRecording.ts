"use client";

import { useCallback, useRef, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { describeRejection, toOfflineSaleResult, type OfflineSaleInput, type OfflineSyncContext } from "@/shared/offline";
import { salesApi, type SalePayment, type SaleResult } from "@/features/sales";
import { newIdempotencyKey } from "@/features/cash-register";
import type { CartState } from "../cart";
import { afterSaleFailure, buildSaleRequest, mayHaveBeenRecorded, saleAttemptFor, saysRegisterClosed, saleSummaryLabel, viewForResult, type ResultView, type SaleAttempt } from "../rules";
import { SALE_FLOW_TEXTS } from "../texts";

// What the finished-sale view prints and shows, kept apart from the cart, which is emptied as
// soon as the sale is recorded.
export interface FinishedSale {
  result: SaleResult;
  queued: boolean;
  cart: CartState;
  itemCount: number;
  subtotal: number;
  total: number;
  paymentsSent: SalePayment[];
  cashReceived: number | null;
}

export interface SaleFailure {
  message: string;
  maybeRecorded: boolean;
}

export interface SaleCheckout {
  cart: CartState;
  itemCount: number;
  subtotal: number;
  total: number;
  payments: SalePayment[];
  cashReceived: number | null;
  emitNfce: boolean;
  cashSessionId: string | null;
  operatorEmail: string;
}

export interface SaleRecordingOptions {
  offline: Pick<OfflineSyncContext, "catalog" | "recordSale">;
  // The sale is on record: the cart and its draft go at once.
  onRecorded: () => void;
  // The server refused because the register is closed.
  onRegisterRefused: () => void;
}

// The sale kept in this computer's queue, in the shape the shared offline answer is built from.
function offlineSaleInput(saleId: string, occurredAt: string, checkout: SaleCheckout): OfflineSaleInput {
  return {
    id: saleId,
    occurredAt,
    items: checkout.cart.items.map((item) => ({
      productId: item.product.id,
      productName: item.product.name,
      quantity: item.quantity,
      unitPrice: item.unitPrice,
      itemId: item.itemId ?? null,
    })),
    subtotal: checkout.subtotal,
    discount: checkout.cart.discount,
    total: checkout.total,
    payments: checkout.payments.map((payment) => ({ ...payment, amount: Number(payment.amount) })),
    operator: checkout.operatorEmail,
    customerId: checkout.cart.customer?.id ?? null,
    sellerUserId: checkout.cart.sellerUserId,
  };
}

export function useSaleRecording({ offline, onRecorded, onRegisterRefused }: SaleRecordingOptions) {
  const [saving, setSaving] = useState(false);
  const [finished, setFinished] = useState<FinishedSale | null>(null);
  const [resultView, setResultView] = useState<ResultView | null>(null);
  const [failure, setFailure] = useState<SaleFailure | null>(null);
  const [retrying, setRetrying] = useState(false);
  const [retryError, setRetryError] = useState<string | null>(null);
  const attempt = useRef<SaleAttempt | null>(null);

  const settle = useCallback(
    (sale: FinishedSale) => {
      attempt.current = null;
      setFinished(sale);
      setResultView(viewForResult(sale.result.status));
      onRecorded();
    },
    [onRecorded],
  );

  const confirm = useCallback(
    async (checkout: SaleCheckout) => {
      if (saving) return;
      setSaving(true);
      setFailure(null);
      const base = { queued: false, cart: checkout.cart, itemCount: checkout.itemCount, subtotal: checkout.subtotal, total: checkout.total, cashReceived: checkout.cashReceived };
      try {
        if (offline.catalog.local) {
          const request = buildSaleRequest(checkout.cart, checkout.payments, false);
          const answer = await offline.recordSale(
            {
              items: request.items,
              payments: checkout.payments.map((payment) => ({ ...payment, amount: Number(payment.amount) })),
              customerId: checkout.cart.customer?.id ?? null,
              discount: checkout.cart.discount,
              sellerUserId: checkout.cart.sellerUserId,
              cashRegisterSessionId: checkout.cashSessionId,
            },
            { label: saleSummaryLabel(checkout.itemCount, checkout.cart.customer?.name), total: checkout.total },
          );
          if (answer.state === "rejected") {
            setFailure({ message: describeRejection(answer.reason) + SALE_FLOW_TEXTS.offlineRejectedTail, maybeRecorded: false });
            return;
          }
          const result: SaleResult = toOfflineSaleResult(offlineSaleInput(answer.saleId, answer.occurredAt, checkout));
          settle({ ...base, result, queued: answer.state === "pending", paymentsSent: checkout.payments });
          return;
        }
        const request = buildSaleRequest(checkout.cart, checkout.payments, checkout.emitNfce);
        // The same sale tried again after a lost answer carries the same key, so the server
        // records it once; anything else is a new sale with a new key.
        const current = saleAttemptFor(attempt.current, request, newIdempotencyKey);
        attempt.current = current;
        try {
          const result = await salesApi.createSale(request, { idempotencyKey: current.key });
          settle({ ...base, result, paymentsSent: checkout.payments });
        } catch (error) {
          const maybeRecorded = mayHaveBeenRecorded(error);
          attempt.current = afterSaleFailure(current, maybeRecorded);
          if (saysRegisterClosed(error)) onRegisterRefused();
          setFailure({ message: apiErrorMessage(error, SALE_FLOW_TEXTS.saleFailed), maybeRecorded });
        }
      } catch (error) {
        setFailure({ message: apiErrorMessage(error, SALE_FLOW_TEXTS.saleFailed), maybeRecorded: false });
      } finally {
        setSaving(false);
      }
    },
    [saving, offline, settle, onRegisterRefused],
  );

  // "Consultar" and "Tentar de novo" of the NFC-e: the same call issues, re-sends or consults.
  const retryNfce = useCallback(async () => {
    if (!finished || retrying) return;
    setRetrying(true);
    setRetryError(null);
    try {
      const result = await salesApi.emitNfce(finished.result.sale.id);
      setFinished({ ...finished, result });
      setResultView(viewForResult(result.status));
    } catch (error) {
      setRetryError(apiErrorMessage(error, SALE_FLOW_TEXTS.consultFailed));
    } finally {
      setRetrying(false);
    }
  }, [finished, retrying]);

  const reset = useCallback(() => {
    setFinished(null);
    setResultView(null);
    setFailure(null);
    setRetryError(null);
    attempt.current = null;
  }, []);

  return { saving, finished, resultView, failure, dismissFailure: () => setFailure(null), retrying, retryError, confirm, retryNfce, reset, closeResultView: () => setResultView(null) };
}

export type SaleRecording = ReturnType<typeof useSaleRecording>;
