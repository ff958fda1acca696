"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import type { PrintDocument } from "@/shared/printing";
import { printDirect, printErrorMessage } from "@/shared/printing/print-direct";
import { canPrintDirect, type PrinterSettings } from "@/shared/printing/printer-settings";
import type { FinishedSale } from "./useSaleRecording";
import { opensDrawer } from "../sale-outcome";

export type DirectPrintState = { kind: "idle" } | { kind: "printing" } | { kind: "ok" } | { kind: "error"; message: string };

export interface SalePrintingOptions {
  finished: FinishedSale | null;
  // The finished-sale view is on screen.
  showing: boolean;
  settings: PrinterSettings | null;
  document: PrintDocument | null;
  printThroughDialog: (document: PrintDocument) => void;
}

// Lives with the page, not the view: the page remembers the last sale printed by itself, so the
// view of the same sale shown again never prints it a second time.
export function useSalePrinting({ finished, showing, settings, document, printThroughDialog }: SalePrintingOptions) {
  const [state, setState] = useState<DirectPrintState>({ kind: "idle" });
  const lastAutoPrinted = useRef<string | null>(null);
  const direct = canPrintDirect(settings);

  const printNow = useCallback(async () => {
    if (!finished || !document) return;
    if (!direct || !settings) {
      printThroughDialog(document);
      return;
    }
    setState({ kind: "printing" });
    try {
      await printDirect(document, settings, { cash: opensDrawer(finished) });
      setState({ kind: "ok" });
    } catch (error) {
      setState({ kind: "error", message: printErrorMessage(error) });
    }
  }, [finished, document, direct, settings, printThroughDialog]);

  const saleId = finished?.result.sale.id ?? null;
  const autoPrint = direct && settings?.autoPrint === true && finished?.reprint !== true;
  const latestPrint = useRef(printNow);
  latestPrint.current = printNow;
  // The printout's code loads with the first finished sale: the sale counts as printed only once
  // its document is there to print.
  const printable = document !== null;
  useEffect(() => {
    if (!showing || !autoPrint || !printable || saleId === null || lastAutoPrinted.current === saleId) return;
    // Marked when the print starts, not when it is scheduled: a schedule cancelled by a re-render
    // must not count as printed.
    const timer = setTimeout(() => {
      lastAutoPrinted.current = saleId;
      void latestPrint.current();
    }, 0);
    return () => clearTimeout(timer);
  }, [showing, autoPrint, printable, saleId]);

  const resetPrint = useCallback(() => setState({ kind: "idle" }), []);
  return { state, direct, printNow, resetPrint };
}
