"use client";

import { useCallback, useEffect, useState, type ReactNode } from "react";
import { createPortal } from "react-dom";
import type { PaperKind } from "../model";
import { addRollPageRule, PRINT_ROOT_ID, removePageRule, ROLL_WIDTH_MM } from "./page-rule";
import { PrintContext, type PrintFunction } from "./print-context";
import { waitForPrintContent } from "./wait-for-content";

interface PrintJob {
  id: number;
  node: ReactNode;
  paper: PaperKind;
}

let nextJobId = 1;

// Wraps the whole interface: the job being printed goes to #print-root, a child of the body beside
// everything else, so the print stylesheet can show it alone.
export function PrintProvider({ children }: { children: ReactNode }) {
  const [job, setJob] = useState<PrintJob | null>(null);
  const [mounted, setMounted] = useState(false);

  useEffect(() => {
    setMounted(true);
    const finished = () => {
      removePageRule();
      setJob(null);
    };
    window.addEventListener("afterprint", finished);
    return () => {
      window.removeEventListener("afterprint", finished);
      removePageRule();
    };
  }, []);

  // Runs once the job's node is in the print root; a newer job or leaving the page cancels it.
  useEffect(() => {
    if (!job) return;
    let current = true;
    const width = ROLL_WIDTH_MM[job.paper];
    void waitForPrintContent(document.getElementById(PRINT_ROOT_ID), { fonts: width !== undefined }).then(() => {
      if (!current) return;
      removePageRule();
      if (width !== undefined) addRollPageRule(width);
      window.print();
    });
    return () => {
      current = false;
    };
  }, [job]);

  const print = useCallback<PrintFunction>((node, options = {}) => {
    setJob({ id: nextJobId++, node, paper: options.paper ?? "a4" });
  }, []);

  return (
    <PrintContext.Provider value={print}>
      {children}
      {mounted && createPortal(<div id={PRINT_ROOT_ID}>{job?.node}</div>, document.body)}
    </PrintContext.Provider>
  );
}
