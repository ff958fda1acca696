"use client";

import { useMemo } from "react";
import { buildNonFiscalReceipt, type NonFiscalReceiptInput } from "../builders";
import { PrintDocumentView } from "./PrintDocumentView";

export function NonFiscalReceiptView(props: NonFiscalReceiptInput) {
  const document = useMemo(() => buildNonFiscalReceipt(props), [props]);
  return <PrintDocumentView document={document} />;
}
