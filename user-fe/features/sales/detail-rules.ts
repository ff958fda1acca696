// What the sale page offers, derived from the sale alone (and whether this platform may transmit
// NFC-e), so that every button follows the record the server answered last.

import { toNumber } from "@/shared/format";
import { canCancelNfce, NFCE_CONTINGENCY_DEADLINE_MS } from "@/shared/sales";
import { SALE_PAGE_TEXTS as T } from "./page-texts";
import type { Sale, SaleDetail, SaleResult } from "@/shared/records/sale";

const CANCEL_REASON_MIN = 15;
export const CANCEL_REASON_MAX = 255;

type SaleState = Pick<
  Sale,
  "status" | "nfceNumber" | "nfceKey" | "nfceProtocol" | "nfceEmissionType" | "rejectionReason" | "nfceAuthorizedAt" | "nfceContingencyAt"
>;

export interface SaleFlags {
  canEmit: boolean;
  showNfceBlock: boolean;
  canDownloadXml: boolean;
  canResend: boolean;
  canTransmit: boolean;
  inContingency: boolean;
  contingencyDeadline: Date | null;
  canReprintReceipt: boolean;
  canCancelNfceNow: boolean;
  showCancelExpired: boolean;
  canCancelSale: boolean;
}

export function saleFlags(sale: SaleState, canEmitNfce: boolean, now: number): SaleFlags {
  const hasNumber = sale.nfceNumber !== null;
  const canEmit = canEmitNfce && !hasNumber && sale.status === "autorizada" && !sale.rejectionReason;
  const inContingency = sale.status === "contingencia";
  const contingencyStart = sale.nfceContingencyAt ? Date.parse(sale.nfceContingencyAt) : Number.NaN;
  const nfceAuthorized = sale.status === "autorizada" && hasNumber;
  // Cancelling an NFC-e is an NFC-e action: offered only where the others are.
  const withinWindow = canEmitNfce && sale.status === "autorizada" && canCancelNfce(sale.nfceAuthorizedAt, now);
  return {
    canEmit,
    showNfceBlock: hasNumber || Boolean(sale.nfceKey) || Boolean(sale.rejectionReason) || canEmit,
    // Only a sale with an NFC-e has its XML: a key without a number is a sale the page calls "Sem nota fiscal".
    canDownloadXml: hasNumber && Boolean(sale.nfceKey) && (sale.status === "autorizada" || sale.status === "cancelada"),
    canResend: canEmitNfce && (sale.status === "rejeitada" || sale.status === "pendente"),
    canTransmit: canEmitNfce && inContingency,
    inContingency,
    contingencyDeadline: inContingency && Number.isFinite(contingencyStart) ? new Date(contingencyStart + NFCE_CONTINGENCY_DEADLINE_MS) : null,
    canReprintReceipt: !hasNumber && sale.status === "autorizada",
    canCancelNfceNow: withinWindow,
    showCancelExpired: canEmitNfce && nfceAuthorized && !withinWindow,
    canCancelSale: sale.status !== "cancelada" && !sale.nfceProtocol && sale.nfceEmissionType !== 9,
  };
}

// An old sale without payment lines stands for one payment of its method for its total.
export function paymentsShown(sale: Pick<Sale, "payments" | "paymentMethod" | "total">): { method: string; amount: number }[] {
  if (sale.payments.length === 0) return [{ method: sale.paymentMethod, amount: sale.total }];
  return sale.payments.map((payment) => ({ method: payment.method, amount: toNumber(payment.amount) }));
}

export interface ActionMessage {
  text: string;
  ok: boolean;
}

export function emissionMessage(result: Pick<SaleResult, "status" | "rejectionReason">): ActionMessage {
  switch (result.status) {
    case "autorizada":
      return { text: T.authorized, ok: true };
    case "contingencia":
      return { text: T.stillContingency, ok: false };
    case "pendente":
      return { text: T.stillPending, ok: false };
    default:
      return { text: result.rejectionReason || T.rejected, ok: false };
  }
}

// The trimmed reason when its length is allowed, else null.
export function cancelReason(text: string): string | null {
  const reason = text.trim();
  return reason.length >= CANCEL_REASON_MIN && reason.length <= CANCEL_REASON_MAX ? reason : null;
}

// The action answers carry plain lines; the page keeps the detail lines it read (product, sold unit).
export function withDetailLines(previous: SaleDetail | null, answer: Sale): SaleDetail | null {
  return previous ? { ...answer, items: previous.items } : previous;
}
