"use client";

import { useCallback, useEffect, useState } from "react";
import type { CompanySettings } from "@/shared/records";
import { companyApi } from "@/shared/company";
import { serviceOrdersApi } from "@/features/service-orders";
import { quotesApi } from "../../api";
import type { Quote } from "../../records";
import { convertedIntoServiceOrder } from "../rules";

type QuoteLoad = { kind: "loading" } | { kind: "failed" } | { kind: "loaded" };

export interface QuoteDetail {
  load: QuoteLoad;
  quote: Quote | null;
  setQuote: (quote: Quote) => void;
  // After a write whose outcome the page does not know (its answer was lost): the quote as the
  // server has it now; a failed read leaves the page as it was.
  reread: () => Promise<void>;
  company: CompanySettings | null;
  serviceOrderId: string | null;
}

function useCompanySettings(): CompanySettings | null {
  const [company, setCompany] = useState<CompanySettings | null>(null);
  useEffect(() => {
    let current = true;
    // A failure leaves the page without company data (no asset noun, no trade name).
    companyApi.getCompanySettings().then(
      (settings) => current && setCompany(settings ?? null),
      () => undefined,
    );
    return () => {
      current = false;
    };
  }, []);
  return company;
}

// The order opened from a converted quote, for the summary's link; a failed lookup shows no link.
function useServiceOrderOf(quote: Quote | null, serviceOrdersOn: boolean): string | null {
  const [found, setFound] = useState<{ quoteId: string; orderId: string } | null>(null);
  const quoteId = quote && serviceOrdersOn && convertedIntoServiceOrder(quote) ? quote.id : null;
  useEffect(() => {
    if (quoteId === null) return;
    let current = true;
    serviceOrdersApi.listServiceOrders({ quoteId, perPage: 1 }).then(
      (answer) => {
        const order = answer?.data?.[0];
        if (current && order) setFound({ quoteId, orderId: order.id });
      },
      () => undefined,
    );
    return () => {
      current = false;
    };
  }, [quoteId]);
  return found && found.quoteId === quoteId ? found.orderId : null;
}

export function useQuoteDetail(id: string | null, serviceOrdersOn: boolean): QuoteDetail {
  const [state, setState] = useState<{ id: string | null; load: QuoteLoad; quote: Quote | null }>({
    id,
    load: id ? { kind: "loading" } : { kind: "failed" },
    quote: null,
  });
  const company = useCompanySettings();

  useEffect(() => {
    if (!id) return;
    let current = true;
    quotesApi.getQuote(id).then(
      (quote) => current && setState({ id, load: quote ? { kind: "loaded" } : { kind: "failed" }, quote: quote ?? null }),
      () => current && setState({ id, load: { kind: "failed" }, quote: null }),
    );
    return () => {
      current = false;
    };
  }, [id]);

  // Another id in the address (a duplicate was opened) shows the loading state until it answers.
  const stale = state.id !== id;
  const load: QuoteLoad = !id ? { kind: "failed" } : stale ? { kind: "loading" } : state.load;
  const quote = stale ? null : state.quote;
  const serviceOrderId = useServiceOrderOf(quote, serviceOrdersOn);
  const setQuote = (next: Quote) => setState({ id, load: { kind: "loaded" }, quote: next });
  const reread = useCallback(async () => {
    if (!id) return;
    await quotesApi.getQuote(id).then(
      // An answer for a quote no longer in the address is dropped.
      (answer) => answer && setState((shown) => (shown.id === id ? { id, load: { kind: "loaded" }, quote: answer } : shown)),
      () => undefined,
    );
  }, [id]);
  return { load, quote, setQuote, reread, company, serviceOrderId };
}
