// The non-fiscal receipt of a recorded sale, as the sale page reprints it.

import { buildNonFiscalReceipt, type DocumentCompany, type PaperKind, type PrintDocument } from "@/shared/printing";
import { toNumber } from "@/shared/format";
import type { SaleDetail } from "@/shared/records/sale";

export interface SaleReceiptContext {
  company: DocumentCompany | null;
  fallbackName: string;
  paper: PaperKind;
  customerName: string | null;
}

export function saleReceiptDocument(sale: SaleDetail, context: SaleReceiptContext): PrintDocument {
  return buildNonFiscalReceipt({
    company: context.company,
    fallbackName: context.fallbackName,
    lines: sale.items.map((item) => ({
      key: item.id,
      code: "",
      description: item.productName,
      quantity: item.quantity,
      unit: item.product?.unit || "UN",
      unitPrice: item.unitPrice,
      ncm: null,
    })),
    discount: sale.discount,
    total: sale.total,
    payments: sale.payments.map((payment) => ({ method: payment.method, amount: toNumber(payment.amount) })),
    issuedAt: sale.date,
    saleId: sale.id,
    operator: sale.operator || null,
    customerName: context.customerName,
    cashReceived: null,
    paper: context.paper,
  });
}
