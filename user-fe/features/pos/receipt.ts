// The printout of a finished sale: the non-fiscal receipt without an NFC-e number, else the DANFE.
// Loaded with the first finished sale: the builders are not part of the counter's first load.

import { toNumber } from "@/shared/format";
import { buildDanfeNfce, buildNonFiscalReceipt, type DocumentCompany, type PaperKind, type PrintDocument, type ReceiptLine } from "@/shared/printing";
import type { SalePayment } from "@/features/sales";
import type { FinishedSale } from "./hooks/useSaleRecording";
import { isFiscal } from "./sale-outcome";

export interface ReceiptContext {
  company: DocumentCompany | null;
  fallbackName: string;
  paper: PaperKind;
}

function receiptLines(finished: FinishedSale): ReceiptLine[] {
  return finished.cart.items.map((item, index) => ({
    key: (item.itemId ?? item.product.id) + ":" + index,
    code: item.product.sku,
    description: item.product.name,
    quantity: item.quantity,
    unit: item.product.unit || "UN",
    unitPrice: item.unitPrice,
    ncm: item.product.ncm ?? null,
  }));
}

// The server's record of the payments when it has one; what was sent otherwise.
function printedPayments(finished: FinishedSale): { method: string; amount: number }[] {
  const recorded: SalePayment[] = finished.result.sale.payments?.length ? finished.result.sale.payments : finished.paymentsSent;
  return recorded.map((payment) => ({ method: payment.method, amount: toNumber(payment.amount) }));
}

export function saleDocument(finished: FinishedSale, context: ReceiptContext): PrintDocument {
  const { result, cart } = finished;
  const base = {
    company: context.company,
    fallbackName: context.fallbackName,
    lines: receiptLines(finished),
    discount: cart.discount,
    total: finished.total,
    payments: printedPayments(finished),
    issuedAt: result.sale.date,
    paper: context.paper,
  };
  if (!isFiscal(finished)) {
    return buildNonFiscalReceipt({
      ...base,
      saleId: result.sale.id,
      operator: result.sale.operator || null,
      customerName: cart.customer?.name ?? null,
      cashReceived: finished.cashReceived,
    });
  }
  return buildDanfeNfce({
    ...base,
    customerDocument: cart.customer?.document ?? null,
    approxTaxes: null,
    fiscal: {
      nfceNumber: result.nfceNumber,
      nfceSeries: result.nfceSeries,
      nfceKey: result.nfceKey,
      nfceProtocol: result.nfceProtocol,
      nfceAuthorizedAt: result.nfceAuthorizedAt,
      nfceEnvironment: result.nfceEnvironment,
      nfceQrCode: result.nfceQrCode,
      nfceEmissionType: result.nfceEmissionType,
    },
  });
}
