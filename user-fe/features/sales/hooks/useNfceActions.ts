"use client";

import { useCallback, useState } from "react";
import { apiErrorMessage, mayHaveBeenBooked } from "@/shared/api";
import type { Sale, SaleDetail } from "@/shared/records/sale";
import { downloadNfceXml, salesApi } from "../api";
import { cancelReason, emissionMessage, withDetailLines, type ActionMessage } from "../detail-rules";
import { SALE_PAGE_TEXTS as T } from "../page-texts";

export type EmissionKind = "resend" | "transmit" | "emit";

// The NFC-e actions share one busy flag, so only one runs at a time; each answer replaces the sale.
export function useNfceActions(
  sale: SaleDetail | null,
  setSale: (update: (previous: SaleDetail | null) => SaleDetail | null) => void,
  reread: () => Promise<void>,
) {
  const [running, setRunning] = useState<EmissionKind | "xml" | null>(null);
  const [message, setMessage] = useState<ActionMessage | null>(null);
  const [cancelOpen, setCancelOpen] = useState(false);
  const [cancelText, setCancelText] = useState("");
  const [cancelError, setCancelError] = useState<string | null>(null);
  const [cancelling, setCancelling] = useState(false);
  const saleId = sale?.id ?? null;
  const saleKey = sale?.nfceKey ?? null;
  const replace = useCallback((answer: Sale) => setSale((previous) => withDetailLines(previous, answer)), [setSale]);

  const emit = useCallback(
    async (kind: EmissionKind) => {
      if (saleId === null) return;
      setRunning(kind);
      setMessage(null);
      try {
        const result = await salesApi.emitNfce(saleId);
        replace(result.sale);
        setMessage(emissionMessage(result));
      } catch (error) {
        setMessage({ text: apiErrorMessage(error, T.emitFailed), ok: false });
        // The note may have been issued without the answer reaching us.
        if (mayHaveBeenBooked(error)) await reread();
      } finally {
        setRunning(null);
      }
    },
    [saleId, replace, reread],
  );

  const downloadXml = useCallback(async () => {
    if (saleId === null) return;
    setRunning("xml");
    try {
      await downloadNfceXml(saleId, saleKey);
    } catch (error) {
      setMessage({ text: apiErrorMessage(error, T.xmlFailed), ok: false });
    } finally {
      setRunning(null);
    }
  }, [saleId, saleKey]);

  const openCancel = useCallback(() => {
    setCancelText("");
    setCancelError(null);
    setCancelOpen(true);
  }, []);

  const confirmCancel = useCallback(async () => {
    if (saleId === null) return;
    const reason = cancelReason(cancelText);
    if (reason === null) {
      setCancelError(T.reasonInvalid);
      return;
    }
    setCancelling(true);
    setCancelError(null);
    try {
      replace(await salesApi.cancelNfce(saleId, reason));
      setCancelOpen(false);
      setMessage({ text: T.nfceCancelled, ok: true });
    } catch (error) {
      setCancelError(apiErrorMessage(error, T.cancelNfceFailed));
      // Cancelled already, or maybe by the try whose answer was lost: show the sale as it is now.
      if (mayHaveBeenBooked(error)) await reread();
    } finally {
      setCancelling(false);
    }
  }, [saleId, cancelText, replace, reread]);

  return {
    running,
    busy: running !== null || cancelling,
    message,
    setMessage,
    emit,
    downloadXml,
    cancel: {
      open: cancelOpen,
      text: cancelText,
      setText: setCancelText,
      error: cancelError,
      loading: cancelling,
      openDialog: openCancel,
      close: () => setCancelOpen(false),
      confirm: confirmCancel,
    },
  };
}

export type NfceActions = ReturnType<typeof useNfceActions>;
