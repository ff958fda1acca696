"use client";

import { useCallback, useRef, useState } from "react";
import { apiErrorMessage, NetworkError } from "@/shared/api";
import { describeRejection, toOfflineSaleResult, uuidV7, type OfflineSaleInput, type OfflineSyncContext } from "@/shared/offline";
// From the api module: the sales index brings the sales pages, and with them zod and the
// printing layout, into the counter's first load.
import { salesApi } from "@/features/sales/api";
import type { SalePayment, SaleResult } from "@/features/sales";
import type { CartState } from "../cart";
import type { SaleDraft } from "../POSProvider";
import {
  buildSaleRequest,
  mayHaveBeenRecorded,
  saleAttemptFor,
  saleFingerprint,
  saleSummaryLabel,
  saysKeyHoldsAnotherSale,
  saysRegisterClosed,
  UNANSWERED_BEFORE_OFFLINE,
  viewForResult,
  type ResultView,
  type SaleAttempt,
} from "../rules";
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
  // The server already held this sale, sent earlier under the same identity, and answered it as
  // it was recorded then (its payments may differ from the ones chosen now).
  recordedEarlier: boolean;
}

export interface SaleFailure {
  message: string;
  maybeRecorded: boolean;
  // A retry of the online attempt got no answer either: the sale may be queued here instead.
  unansweredAgain?: boolean;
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

  // `queueHere`: the cashier chose to keep the sale in this computer's queue, under the identity
  // of its unanswered online attempt.
  const confirm = useCallback(
    async (checkout: SaleCheckout, { queueHere = false }: { queueHere?: boolean } = {}) => {
      if (saving) return;
      setSaving(true);
      setFailure(null);
      const base = { queued: false, cart: checkout.cart, itemCount: checkout.itemCount, subtotal: checkout.subtotal, total: checkout.total, cashReceived: checkout.cashReceived, recordedEarlier: false };
      const fingerprint = saleFingerprint(checkout.cart);
      let current = saleAttemptFor(attempt.current ?? draft.attempt(), fingerprint, offline.catalog.local ? "offline" : "online", uuidV7);
      if (queueHere) current = { ...current, path: "offline" };
      const request = buildSaleRequest(checkout.cart, checkout.payments, current.path === "online" && checkout.emitNfce);
      const body = JSON.stringify(request);
      if (current.path === "online" && current.sent === undefined) current = { ...current, sent: body };
      attempt.current = current;
      // Kept before anything is sent: from here on the sale may reach the server.
      draft.hold(current);
      const forget = () => {
        attempt.current = null;
        draft.forgetAttempt();
      };
      try {
        if (current.path === "offline") {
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
        try {
          const result = await salesApi.createSale(request, { idempotencyKey: current.id });
          settle({ ...base, result, paymentsSent: checkout.payments });
        } catch (error) {
          if (saysKeyHoldsAnotherSale(error) && current.sent !== undefined && current.sent !== body) {
            // The sale was recorded as first sent (paid another way, say): the same body under
            // the same key brings back that record instead of a second sale.
            const first = JSON.parse(current.sent) as typeof request;
            const result = await salesApi.createSale(first, { idempotencyKey: current.id });
            settle({ ...base, result, paymentsSent: first.payments, cashReceived: null, recordedEarlier: true });
            return;
          }
          throw error;
        }
      } catch (error) {
        if (current.path === "offline") {
          // Failing before or after the outbox write alike: the kept id makes the retry queue it once.
          setFailure({ message: apiErrorMessage(error, SALE_FLOW_TEXTS.saleFailed), maybeRecorded: false });
          return;
        }
        const maybeRecorded = mayHaveBeenRecorded(error);
        if (!maybeRecorded) forget();
        if (error instanceof NetworkError) {
          const unanswered = (current.unanswered ?? 0) + 1;
          current = { ...current, unanswered };
          attempt.current = current;
          draft.hold(current);
        }
        if (saysRegisterClosed(error)) onRegisterRefused();
        const unansweredAgain = error instanceof NetworkError && (current.unanswered ?? 0) >= UNANSWERED_BEFORE_OFFLINE;
        setFailure({ message: apiErrorMessage(error, SALE_FLOW_TEXTS.saleFailed), maybeRecorded, ...(unansweredAgain ? { unansweredAgain } : {}) });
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

  // Offered only where the local copy can take the sale now.
  const canQueueHere = failure?.unansweredAgain === true && offline.catalog.local;
  return { saving, finished, resultView, failure, canQueueHere, dismissFailure: () => setFailure(null), retrying, retryError, confirm, retryNfce, reset, closeResultView: () => setResultView(null) };
}

export type SaleRecording = ReturnType<typeof useSaleRecording>;
