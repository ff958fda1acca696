"use client";

import { useEffect, useState } from "react";
import type { DocumentCompany, PaperKind, PrintDocument } from "@/shared/printing";
import type { FinishedSale } from "./useSaleRecording";

interface Built {
  finished: FinishedSale;
  document: PrintDocument;
}

// The printout of the finished sale. Its builders load with the first finished sale, not with the
// counter: a chunk read from the local export, well before the operator looks at the result.
export function useSaleDocument(finished: FinishedSale | null, company: DocumentCompany | null, fallbackName: string, paper: PaperKind): PrintDocument | null {
  const [built, setBuilt] = useState<Built | null>(null);
  useEffect(() => {
    if (!finished) return;
    let alive = true;
    import("../receipt").then(
      ({ saleDocument }) => alive && setBuilt({ finished, document: saleDocument(finished, { company, fallbackName, paper }) }),
      // Without its code the sale is still recorded; the view shows once the page is reloaded.
      () => undefined,
    );
    return () => {
      alive = false;
    };
  }, [finished, company, fallbackName, paper]);
  return built !== null && built.finished === finished ? built.document : null;
}
