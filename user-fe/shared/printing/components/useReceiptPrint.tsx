"use client";

import { useCallback, useState } from "react";
import type { PrintDocument } from "../model";
import { printDirect, printErrorMessage } from "../print-direct";
import { canPrintDirect, usePrinterSettings } from "../printer-settings";
import { usePrint } from "./print-context";
import { PrintDocumentView } from "./PrintDocumentView";

export type ReceiptPrintOutcome =
  | { path: "direct"; ok: true }
  | { path: "direct"; ok: false; message: string }
  | { path: "dialog"; ok: true };

// Where the two roads of a receipt meet: straight to the chosen thermal printer when the shell can
// print raw jobs, otherwise the print dialog at the document's paper size. A failed direct print is
// answered with the text to show; nothing is retried (the user reprints).
export function useReceiptPrint() {
  const { settings } = usePrinterSettings();
  const print = usePrint();
  const [printing, setPrinting] = useState(false);

  const printReceipt = useCallback(
    async (document: PrintDocument, options: { cash?: boolean } = {}): Promise<ReceiptPrintOutcome> => {
      if (!settings || !canPrintDirect(settings)) {
        print(<PrintDocumentView document={document} />, { paper: document.paper });
        return { path: "dialog", ok: true };
      }
      setPrinting(true);
      try {
        await printDirect(document, settings, options);
        return { path: "direct", ok: true };
      } catch (error) {
        return { path: "direct", ok: false, message: printErrorMessage(error) };
      } finally {
        setPrinting(false);
      }
    },
    [settings, print],
  );

  return { settings, printing, direct: canPrintDirect(settings), printReceipt };
}
