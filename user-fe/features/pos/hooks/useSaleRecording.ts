"use client";

import { useCallback, useState } from "react";
import { apiErrorMessage, NetworkError } from "@/shared/api";
import { describeRejection, toOfflineSaleResult, uuidV7, type OfflineSaleInput, type OfflineSyncContext } from "@/shared/offline";
// From the api module: the sales index brings the sales pages, and with them zod and the
// printing layout, into the counter's first load.
import type { SalePayment, SaleResult } from "@/features/sales";
import { salesApi } from "@/features/sales/api";
import type { CartState } from "../cart";
import type { SaleDraft } from "../POSProvider";
import {
  buildSaleRequest,
  mayHaveBeenRecorded,
  saleAttemptFor,
  saleFingerprint,
  saleSummaryLabel,
  samePayments,
  saysKeyHoldsAnotherSale,
  saysRegisterClosed,
  UNANSWERED_BEFORE_OFFLINE,
  viewForResult,
  type ResultView,
  type SaleAttempt,
} from "../rules";
import { SALE_FLOW_TEXTS } from "../texts";

// A keep that answers within this time is not worth a word in the dialog.
const KEEPING_NOTICE_MS = 400;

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
  // The sale was already on record under its identity (on the server, or in this computer's queue
  // when `recordedHere`) with other payments than the ones chosen now: the view and the receipt
  // show the recorded ones and say so.
  recordedEarlier: boolean;
  // Recorded in this computer's queue rather than answered by the server.
  recordedHere: boolean;
  // Shown again after a restart: its receipt is a reprint (no drawer, no automatic print).
  reprint?: boolean;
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
  // Who recorded the sale, named the way the server names it on the sale's record (the user's
  // name): the receipt printed now and its reprint from the sale page must agree.
  operator: string;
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
    operator: checkout.operator,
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
  // The attempt is taking long to reach the disk: the payment dialog says so.
  const [keeping, setKeeping] = useState(false);

  const settle = useCallback(
    (sale: FinishedSale) => {
      draft.release(sale);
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
      const base = { queued: false, cart: checkout.cart, itemCount: checkout.itemCount, subtotal: checkout.subtotal, total: checkout.total, cashReceived: checkout.cashReceived, recordedEarlier: false, recordedHere: false };
      const fingerprint = saleFingerprint(checkout.cart);
      // Only the attempt of this very cart (its earlier tries, or the one "Recuperar" brought back).
      const earlier = draft.attempt();
      let current: SaleAttempt = saleAttemptFor(earlier, fingerprint, offline.catalog.local ? "offline" : "online", uuidV7);
      if (queueHere) current = { ...current, path: "offline" };
      const request = buildSaleRequest(checkout.cart, checkout.payments, current.path === "online" && checkout.emitNfce);
      const body = JSON.stringify(request);
      if (current.path === "online" && current.sent === undefined) current = { ...current, sent: body };
      // Kept on disk before anything is sent: from here on the sale may reach the server. A
      // confirmation whose attempt never reaches the disk sends nothing.
      const slowKeep = setTimeout(() => setKeeping(true), KEEPING_NOTICE_MS);
      const kept = await draft.hold(current, checkout.cart).finally(() => {
        clearTimeout(slowKeep);
        setKeeping(false);
      });
      if (!kept) {
        // A key never sent goes; one sent before may hold the sale on the server and stays.
        if (earlier?.id !== current.id) draft.forgetAttempt();
        setFailure({ message: SALE_FLOW_TEXTS.keepFailed, maybeRecorded: false });
        setSaving(false);
        return;
      }
      const forget = () => draft.forgetAttempt();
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
          // What the queue holds is what was recorded: a sale found there already keeps the
          // payments chosen when it was queued.
          const recordedPayments: SalePayment[] = answer.payments ?? checkout.payments;
          const differs = answer.alreadyQueued && !samePayments(recordedPayments, checkout.payments);
          const recorded = { ...checkout, payments: recordedPayments };
          const result: SaleResult = toOfflineSaleResult(offlineSaleInput(answer.saleId, answer.occurredAt, recorded));
          settle({
            ...base,
            result,
            queued: answer.state === "pending",
            paymentsSent: recordedPayments,
            recordedHere: true,
            ...(differs ? { recordedEarlier: true, cashReceived: null } : {}),
          });
          return;
        }
        try {
          const result = await salesApi.createSale(request, { idempotencyKey: current.id });
          const recordedPayments = result.sale.payments?.length ? result.sale.payments : checkout.payments;
          const differs = !samePayments(recordedPayments, checkout.payments);
          settle({ ...base, result, paymentsSent: checkout.payments, ...(differs ? { recordedEarlier: true, cashReceived: null } : {}) });
        } catch (error) {
          if (saysKeyHoldsAnotherSale(error) && current.sent !== undefined && current.sent !== body) {
            // The sale was recorded as first sent (paid another way, say): the same body under
            // the same key brings back that record instead of a second sale.
            const first = JSON.parse(current.sent) as typeof request;
            const result = await salesApi.createSale(first, { idempotencyKey: current.id });
            const recordedPayments = result.sale.payments?.length ? result.sale.payments : first.payments;
            const differs = !samePayments(recordedPayments, checkout.payments);
            settle({ ...base, result, paymentsSent: first.payments, ...(differs ? { recordedEarlier: true, cashReceived: null } : {}) });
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
          await draft.hold(current, checkout.cart);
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

  // A sale found on record after a restart, shown with its receipt.
  const showRecorded = useCallback((sale: FinishedSale) => {
    setFinished({ ...sale, reprint: true });
    setResultView("danfe");
  }, []);

  const reset = useCallback(() => {
    setFinished(null);
    setResultView(null);
    setFailure(null);
    setRetryError(null);
  }, []);

  // Offered only where the local copy can take the sale now.
  const canQueueHere = failure?.unansweredAgain === true && offline.catalog.local;
  return { saving, keeping, finished, resultView, failure, canQueueHere, dismissFailure: () => setFailure(null), retrying, retryError, confirm, retryNfce, showRecorded, reset, closeResultView: () => setResultView(null) };
}
