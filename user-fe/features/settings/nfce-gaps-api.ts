// The skipped NFC-e numbers and their inutilisation at SEFAZ, called by the gaps card.

import { apiJson } from "@/shared/api";
import type { NfceGaps, NfceInutilization } from "./api";

export interface InutilizationRequest {
  series: number;
  from: number;
  to: number;
  reason: string;
}

export const nfceGapsApi = {
  getGaps: () => apiJson<NfceGaps>("/fiscal/nfce/gaps"),
  listInutilizations: () => apiJson<NfceInutilization[]>("/fiscal/nfce/inutilizations"),
  inutilize: (request: InutilizationRequest) => apiJson<unknown>("/fiscal/nfce/inutilizations", { method: "POST", body: JSON.stringify(request) }),
};
