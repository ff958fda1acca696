"use client";

import { useCallback, useEffect, useState } from "react";
import { ApiError, apiErrorMessage } from "@/shared/api";
import { platform } from "@/shared/platform";
import { shopToday } from "@/shared/format";
import type { ActionMessage } from "../detail-rules";
import { downloadNfsePdf, downloadNfseXml, nfseApi } from "./api";
import { competenceError, nfseConsultationUrl, nfseOutcome } from "./rules";
import { DEFAULT_NFSE_CANCEL_CODE, NFSE_TEXTS as T } from "./texts";
import type { NfsePreview, NfseValidation, ServiceInvoice } from "./types";

const DESCRIPTION_MAX = 2000;
const REASON_MIN = 15;
const REASON_MAX = 255;
const SERVICE_LINE = /linha de servi/i;

// A 422 that is not about the missing service line is a reason worth showing; anything else is silence.
function refusalOf(error: unknown): string | null {
  return error instanceof ApiError && error.status === 422 && !SERVICE_LINE.test(error.message) ? error.message : null;
}

export function useSaleNfse(saleId: string | null, today: () => string = shopToday) {
  const [invoice, setInvoice] = useState<ServiceInvoice | null>(null);
  const [preview, setPreview] = useState<NfsePreview | null>(null);
  const [refusal, setRefusal] = useState<string | null>(null);
  const [busy, setBusy] = useState<"resend" | "xml" | "pdf" | null>(null);
  const [message, setMessage] = useState<ActionMessage | null>(null);
  const [pdfRefused, setPdfRefused] = useState(false);
  const [emitDialog, setEmitDialog] = useState({ open: false, loadingPreview: false, description: "", issWithheld: false, competence: "", error: null as string | null, validation: null as NfseValidation | null, running: null as "emit" | "validate" | null });
  const [cancelDialog, setCancelDialog] = useState({ open: false, code: DEFAULT_NFSE_CANCEL_CODE, justification: "", error: null as string | null, loading: false });

  useEffect(() => {
    if (!saleId) return;
    let alive = true;
    nfseApi.listServiceInvoices(saleId).then(
      (list) => {
        if (!alive) return;
        if (list[0]) {
          setInvoice(list[0]);
          return;
        }
        nfseApi.getNfsePreview(saleId).then(
          (answer) => alive && setPreview(answer),
          (error: unknown) => alive && setRefusal(refusalOf(error)),
        );
      },
      () => undefined,
    );
    return () => {
      alive = false;
    };
  }, [saleId]);

  const updateEmit = useCallback((changes: Partial<typeof emitDialog>) => setEmitDialog((previous) => ({ ...previous, ...changes })), []);
  const updateCancel = useCallback((changes: Partial<typeof cancelDialog>) => setCancelDialog((previous) => ({ ...previous, ...changes })), []);

  const openEmit = useCallback(async () => {
    const fromPreview = (shown: NfsePreview) => ({ description: shown.description, competence: shown.competence });
    setEmitDialog({ open: true, loadingPreview: preview === null, description: "", issWithheld: false, competence: "", error: null, validation: null, running: null, ...(preview ? fromPreview(preview) : {}) });
    if (preview || !saleId) return;
    try {
      const loaded = await nfseApi.getNfsePreview(saleId);
      setPreview(loaded);
      updateEmit({ loadingPreview: false, ...fromPreview(loaded) });
    } catch (error) {
      updateEmit({ loadingPreview: false, error: apiErrorMessage(error, T.previewFailed) });
    }
  }, [preview, saleId, updateEmit]);

  const emit = useCallback(async () => {
    if (!saleId) return;
    const future = competenceError(emitDialog.competence, today());
    if (future) {
      updateEmit({ error: future });
      return;
    }
    updateEmit({ running: "emit", error: null });
    try {
      const answer = await nfseApi.emitNfse(saleId, { description: emitDialog.description.trim(), issWithheld: emitDialog.issWithheld, competence: emitDialog.competence });
      const list = await nfseApi.listServiceInvoices(saleId).catch(() => [answer]);
      setInvoice(list[0] ?? answer);
      setPdfRefused(false);
      updateEmit({ open: false, running: null });
      setMessage(nfseOutcome(answer));
    } catch (error) {
      const open = error instanceof ApiError && error.status === 409;
      updateEmit({ running: null, error: open ? T.openInvoice : apiErrorMessage(error, T.emitFailed) });
    }
  }, [saleId, emitDialog.competence, emitDialog.description, emitDialog.issWithheld, today, updateEmit]);

  const validate = useCallback(async () => {
    if (!saleId) return;
    updateEmit({ running: "validate", error: null });
    try {
      const validation = await nfseApi.validateNfse(saleId, { description: emitDialog.description.trim(), issWithheld: emitDialog.issWithheld });
      updateEmit({ running: null, validation });
    } catch (error) {
      updateEmit({ running: null, error: apiErrorMessage(error, T.validateFailed) });
    }
  }, [saleId, emitDialog.description, emitDialog.issWithheld, updateEmit]);

  const resend = useCallback(async () => {
    if (!invoice) return;
    setBusy("resend");
    setMessage(null);
    try {
      const answer = await nfseApi.retryServiceInvoice(invoice.id);
      setInvoice(answer);
      setMessage(nfseOutcome(answer));
    } catch (error) {
      setMessage({ text: apiErrorMessage(error, T.resendFailed), ok: false });
    } finally {
      setBusy(null);
    }
  }, [invoice]);

  const download = useCallback(
    async (kind: "xml" | "pdf") => {
      if (!invoice) return;
      setBusy(kind);
      try {
        if (kind === "xml") await downloadNfseXml(invoice.id, invoice.nfseKey);
        else {
          await downloadNfsePdf(invoice.id, invoice.nfseKey);
          setPdfRefused(false);
        }
      } catch (error) {
        if (kind === "pdf" && error instanceof ApiError && error.status === 422) setPdfRefused(true);
        setMessage({ text: apiErrorMessage(error, kind === "xml" ? T.xmlFailed : T.pdfFailed), ok: false });
      } finally {
        setBusy(null);
      }
    },
    [invoice],
  );

  const openConsultation = useCallback(async () => {
    if (!invoice?.nfseKey) return;
    await navigator.clipboard?.writeText(invoice.nfseKey).catch(() => undefined);
    await platform.openExternal(nfseConsultationUrl(invoice.environment));
  }, [invoice]);

  const confirmCancel = useCallback(async () => {
    if (!invoice) return;
    const reason = cancelDialog.justification.trim();
    if (reason.length < REASON_MIN || reason.length > REASON_MAX) {
      updateCancel({ error: T.reasonInvalid });
      return;
    }
    updateCancel({ loading: true, error: null });
    try {
      setInvoice(await nfseApi.cancelServiceInvoice(invoice.id, { reason, code: Number(cancelDialog.code) }));
      updateCancel({ open: false, loading: false });
      setMessage({ text: T.cancelled, ok: true });
    } catch (error) {
      updateCancel({ loading: false, error: apiErrorMessage(error, T.cancelFailed) });
    }
  }, [invoice, cancelDialog.justification, cancelDialog.code, updateCancel]);

  return {
    invoice,
    preview,
    refusal,
    busy,
    message,
    pdfRefused,
    resend,
    download,
    openConsultation,
    emitDialog: { ...emitDialog, openDialog: openEmit, update: updateEmit, close: () => updateEmit({ open: false }), emit, validate, maxLength: DESCRIPTION_MAX, today },
    cancelDialog: {
      ...cancelDialog,
      openDialog: () => setCancelDialog({ open: true, code: DEFAULT_NFSE_CANCEL_CODE, justification: "", error: null, loading: false }),
      update: updateCancel,
      close: () => updateCancel({ open: false }),
      confirm: confirmCancel,
      maxLength: REASON_MAX,
    },
  };
}

export type SaleNfse = ReturnType<typeof useSaleNfse>;
