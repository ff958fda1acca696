"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import { billingApi, type ExternalBoletosSummary } from "@/features/billing";

// The bank site's slips summary, kept only when the store's agreement offers it; read on entry
// and again whenever the caller asks (after the site-boletos dialog closes).
export function useExternalSummary(billing: boolean): { summary: ExternalBoletosSummary | null; reread: () => void } {
  const [summary, setSummary] = useState<ExternalBoletosSummary | null>(null);
  const [reads, setReads] = useState(0);
  const latest = useRef(0);
  useEffect(() => {
    const mine = ++latest.current;
    if (!billing) {
      setSummary(null);
      return;
    }
    billingApi.getExternalBoletosSummary().then(
      (answer) => mine === latest.current && setSummary(answer.enabled ? answer : null),
      () => mine === latest.current && setSummary(null),
    );
    // The ref is a generation counter, not a node: the clean-up bumps it so the old read's late answers are dropped.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    return () => void latest.current++;
  }, [billing, reads]);
  const reread = useCallback(() => setReads((count) => count + 1), []);
  return { summary, reread };
}
