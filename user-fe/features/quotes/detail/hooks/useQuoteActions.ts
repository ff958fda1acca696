"use client";

import { useRouter } from "next/navigation";
import { useCallback, useRef, useState } from "react";
import { mayHaveBeenBooked, submissionKeyFor, type KeptSubmission } from "@/shared/api";
import { apiErrorMessage } from "@/shared/api";
import { routes } from "@/shared/routes";
import { useToast } from "@/shared/store-context";
import { serviceOrdersApi } from "@/features/service-orders";
import { quotesApi } from "../../api";
import type { ConversionPreview, Quote, QuotePaymentMethod } from "../../records";
import { conversionCostProblem, conversionRequest, newConversionKey, prefilledCostTexts } from "../rules";
import { QUOTE_ACTIONS, QUOTE_DETAIL_TEXTS as T, type ConfirmableAction } from "../texts";

export interface ConversionState {
  method: QuotePaymentMethod;
  setMethod: (method: QuotePaymentMethod) => void;
  // Null until the preview of this opening of the dialog has arrived.
  preview: ConversionPreview | null;
  costTexts: Record<string, string>;
  setCostText: (productId: string, text: string) => void;
  supplierText: string;
  setSupplierText: (text: string) => void;
}

export interface QuoteActions {
  pending: ConfirmableAction | null;
  ask: (action: ConfirmableAction) => void;
  dismiss: () => void;
  confirm: () => void;
  busy: boolean;
  error: string | null;
  setError: (error: string | null) => void;
  conversion: ConversionState;
}

type Simple = Exclude<ConfirmableAction, "serviceOrder" | "convert" | "duplicate">;
const SIMPLE_CALLS: Record<Simple, (id: string) => Promise<Quote>> = {
  send: quotesApi.sendQuote,
  approve: quotesApi.approveQuote,
  reject: quotesApi.rejectQuote,
  reopen: quotesApi.reopenQuote,
};

export function useQuoteActions(
  quote: Quote | null,
  setQuote: (quote: Quote) => void,
  reread: () => Promise<void>,
  canEmitNfce: boolean,
  showsCost: boolean,
): QuoteActions {
  const router = useRouter();
  const toast = useToast();
  const [pending, setPending] = useState<ConfirmableAction | null>(null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  // The method keeps its value while the page lives; the supplier keeps what was typed before.
  const [method, setMethod] = useState<QuotePaymentMethod>("pix");
  const [preview, setPreview] = useState<ConversionPreview | null>(null);
  const [costTexts, setCostTexts] = useState<Record<string, string>>({});
  const [supplierText, setSupplierText] = useState("");
  // Each opening of the conversion dialog gets its own number: an answer for an earlier opening is dropped.
  const opening = useRef(0);
  // A retry of a conversion whose answer was lost carries the same key, so no second sale is made;
  // a changed request, or one after a definite refusal, is a new conversion with a new key.
  const conversionKey = useRef<KeptSubmission | null>(null);

  const ask = useCallback(
    (action: ConfirmableAction) => {
      setPending(action);
      if (action !== "convert" || !quote) return;
      const thisOpening = ++opening.current;
      setPreview(null);
      quotesApi.getConversionPreview(quote.id).then(
        (answer) => {
          if (opening.current !== thisOpening || !answer) return;
          setPreview(answer);
          setCostTexts(prefilledCostTexts(answer, showsCost));
        },
        // Without its preview the conversion cannot be confirmed: the dialog closes and says why,
        // and opening it again asks again.
        (failure: unknown) => {
          if (opening.current !== thisOpening) return;
          opening.current++;
          setPending(null);
          setError(apiErrorMessage(failure, T.actionFailed));
        },
      );
    },
    [quote, showsCost],
  );

  const dismiss = useCallback(() => {
    opening.current++;
    setPending(null);
  }, []);

  const run = async (action: ConfirmableAction, current: Quote) => {
    if (action === "serviceOrder") {
      try {
        const order = await serviceOrdersApi.createServiceOrder(current.id);
        toast(QUOTE_ACTIONS.serviceOrder.notice);
        router.push(routes.serviceOrders.detail(order.id));
      } catch (failure) {
        setError(apiErrorMessage(failure, T.serviceOrderFailed));
        setBusy(false);
      }
      return;
    }
    try {
      if (action === "duplicate") {
        const copy = await quotesApi.duplicateQuote(current.id);
        toast(QUOTE_ACTIONS.duplicate.notice);
        router.push(routes.quotes.detail(copy.id));
      } else if (action === "convert") {
        const costProblem = conversionCostProblem({ preview, costTexts, showsCost });
        if (costProblem) return setError(costProblem);
        const request = conversionRequest({ total: current.total, method, canEmitNfce, preview, costTexts, supplierText, showsCost });
        conversionKey.current = submissionKeyFor(conversionKey.current, JSON.stringify([current.id, request]), () => newConversionKey(current.id));
        const converted = await quotesApi.convertQuote(current.id, request, { idempotencyKey: conversionKey.current.key }).catch((failure: unknown) => {
          if (!mayHaveBeenBooked(failure)) conversionKey.current = null;
          throw failure;
        });
        conversionKey.current = null;
        toast(QUOTE_ACTIONS.convert.notice);
        setQuote(converted);
        if (converted.convertedSaleId) router.push(routes.sales.detail(converted.convertedSaleId));
      } else {
        const answered = await SIMPLE_CALLS[action](current.id);
        toast(QUOTE_ACTIONS[action].notice);
        setQuote(answered);
      }
    } catch (failure) {
      setError(apiErrorMessage(failure, T.actionFailed));
      // The sale may have been made without its answer reaching us: show the quote as the server
      // has it now, so a converted quote stops offering the conversion.
      if (action === "convert" && mayHaveBeenBooked(failure)) await reread();
    } finally {
      setBusy(false);
    }
  };

  const confirm = () => {
    if (!pending || !quote || busy) return;
    const action = pending;
    opening.current++;
    setPending(null);
    setBusy(true);
    setError(null);
    void run(action, quote);
  };

  return {
    pending,
    ask,
    dismiss,
    confirm,
    busy,
    error,
    setError,
    conversion: {
      method,
      setMethod,
      preview,
      costTexts,
      setCostText: (productId, text) => setCostTexts((texts) => ({ ...texts, [productId]: text })),
      supplierText,
      setSupplierText,
    },
  };
}
