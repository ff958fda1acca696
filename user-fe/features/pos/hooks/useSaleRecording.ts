"use client";

import { useCallback, useRef, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { describeRejection, toOfflineSaleResult, uuidV7, type OfflineSaleInput, type OfflineSyncContext } from "@/shared/offline";
// From the api module: the sales index brings the sales pages, and with them zod and the
// printing layout, into the counter's first load.
import { salesApi } from "@/features/sales/api";
import type { SalePayment, SaleResult } from "@/features/sales";
import type { CartState } from "../cart";
import type { SaleDraft } from "../POSProvider";
import { buildSaleRequest, mayHaveBeenRecorded, saleAttemptFor, saleFingerprint, saleSummaryLabel, saysRegisterClosed, viewForResult, type ResultView, type SaleAttempt } from "../rules";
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
  draft: SaleDraft;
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

export function useSaleRecording({ offline, draft, onRecorded, onRegisterRefused }: SaleRecordingOptions) {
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
      draft.forgetAttempt();
      setFinished(sale);
      setResultView(viewForResult(sale.result.status));
      onRecorded();
    },
    [draft, onRecorded],
  );

  const confirm = useCallback(
    async (checkout: SaleCheckout) => {
      if (saving) return;
      setSaving(true);
      setFailure(null);
      const base = { queued: false, cart: checkout.cart, itemCount: checkout.itemCount, subtotal: checkout.subtotal, total: checkout.total, cashReceived: checkout.cashReceived };
      const fingerprint = saleFingerprint(checkout.cart, checkout.payments, checkout.emitNfce);
      const current = saleAttemptFor(attempt.current ?? draft.attempt(), fingerprint, offline.catalog.local ? "offline" : "online", uuidV7);
      attempt.current = current;
      // Kept before anything is sent: from here on the sale may reach the server.
      draft.hold(current);
      const forget = () => {
        attempt.current = null;
        draft.forgetAttempt();
      };
      try {
        if (current.path === "offline") {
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
            { saleId: current.id, onQueued: draft.release },
          );
          if (answer.state === "rejected") {
            forget();
            setFailure({ message: describeRejection(answer.reason) + SALE_FLOW_TEXTS.offlineRejectedTail, maybeRecorded: false });
            return;
          }
          const result: SaleResult = toOfflineSaleResult(offlineSaleInput(answer.saleId, answer.occurredAt, checkout));
          settle({ ...base, result, queued: answer.state === "pending", paymentsSent: checkout.payments });
          return;
        }
        const request = buildSaleRequest(checkout.cart, checkout.payments, checkout.emitNfce);
        try {
          const result = await salesApi.createSale(request, { idempotencyKey: current.id });
          settle({ ...base, result, paymentsSent: checkout.payments });
        } catch (error) {
          const maybeRecorded = mayHaveBeenRecorded(error);
          if (!maybeRecorded) forget();
          if (saysRegisterClosed(error)) onRegisterRefused();
          setFailure({ message: apiErrorMessage(error, SALE_FLOW_TEXTS.saleFailed), maybeRecorded });
        }
      } catch (error) {
        // Failing before or after the outbox write alike: the kept id makes the retry queue it once.
        setFailure({ message: apiErrorMessage(error, SALE_FLOW_TEXTS.saleFailed), maybeRecorded: false });
      } finally {
        setSaving(false);
      }
    },
    [saving, offline, draft, settle, onRegisterRefused],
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
