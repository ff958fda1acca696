// What a finished sale implies beyond its printout, without the printout's builders.

import type { FinishedSale } from "./hooks/useSaleRecording";
import { hasCashPayment } from "./rules";

export function isFiscal(finished: FinishedSale): boolean {
  return finished.result.nfceNumber !== null && finished.result.nfceNumber !== undefined;
}

// The drawer opens for a sale with any cash in it, when it is rung; a receipt shown again after a
// restart is a reprint, and opens nothing.
export function opensDrawer(finished: FinishedSale): boolean {
  if (finished.reprint) return false;
  const recorded = finished.result.sale.payments?.length ? finished.result.sale.payments : finished.paymentsSent;
  return hasCashPayment(recorded);
}
