"use client";

import { useCallback, useState } from "react";
import type { DocumentCompany, PaperKind } from "@/shared/printing";
import { useReceiptPrint } from "@/shared/printing";
import { useToast } from "@/shared/store-context";
import type { SaleDetail } from "@/shared/records/sale";
import type { ActionMessage } from "../detail-rules";
import { SALE_PAGE_TEXTS as T } from "../page-texts";
import { saleReceiptDocument } from "../receipt";

export interface ReprintContext {
  company: DocumentCompany | null;
  fallbackName: string;
  paper: PaperKind;
  customerName: string | null;
}

// A reprint is not a new sale: it never opens the cash drawer.
export function useSaleReprint(sale: SaleDetail | null, context: ReprintContext) {
  const { printReceipt, printing } = useReceiptPrint();
  const toast = useToast();
  const [message, setMessage] = useState<ActionMessage | null>(null);

  const reprint = useCallback(async () => {
    if (!sale) return;
    setMessage(null);
    const outcome = await printReceipt(saleReceiptDocument(sale, context), { cash: false });
    if (outcome.path !== "direct") return;
    if (outcome.ok) toast(T.receiptPrinted);
    else setMessage({ text: outcome.message, ok: false });
  }, [sale, context, printReceipt, toast]);

  return { reprint, printing, message };
}
