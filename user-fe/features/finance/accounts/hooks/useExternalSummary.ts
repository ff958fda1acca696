"use client";

import { billingApi, type ExternalBoletosSummary } from "@/features/billing";
import { useLatestLoad } from "@/ui";

// The bank site's slips summary, kept only when the store's agreement offers it; read on entry
// and again whenever the caller asks (after the site-boletos dialog closes), keeping the one shown
// until the new answer comes. Without billing nothing is asked.
export function useExternalSummary(billing: boolean): { summary: ExternalBoletosSummary | null; reread: () => void } {
  const { state, reload } = useLatestLoad(
    String(billing),
    async () => {
      if (!billing) return null;
      const answer = await billingApi.getExternalBoletosSummary();
      return answer.enabled ? answer : null;
    },
    { keepShown: true },
  );
  return { summary: state.status === "ready" ? state.value : null, reread: reload };
}
