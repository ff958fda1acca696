"use client";

import { useCanEmitNfce } from "@/shared/store-context";
import { companyApi } from "@/shared/company";
import { useLatestLoad } from "@/ui";

export interface FiscalOffer {
  // The readiness request has finished (successfully or not).
  loaded: boolean;
  // The store has NFC-e, this platform may issue it and the readiness does not switch it off.
  available: boolean;
  ready: boolean;
  // The first missing readiness item's label, when any.
  missing: string | null;
}

export function useFiscalOffer(): FiscalOffer {
  const canEmit = useCanEmitNfce();
  const { state } = useLatestLoad(
    "readiness",
    async () => {
      const { nfce } = await companyApi.getFiscalReadiness();
      return { enabled: nfce.enabled, ready: nfce.ready, missing: nfce.items.find((item) => item.status === "missing")?.label ?? null };
    },
    { delay: "now" },
  );
  if (state.status === "loading" || state.status === "idle") return { loaded: false, available: false, ready: false, missing: null };
  const answer = state.status === "ready" ? state.value : null;
  // A readiness that could not be read does not switch NFC-e off; it only is not ready.
  const available = canEmit && answer?.enabled !== false;
  return { loaded: true, available, ready: answer?.ready === true, missing: answer?.missing ?? null };
}
