"use client";

import type { DocumentCompany, PaperKind } from "@/shared/printing";

export interface ReceiptCompany {
  company: DocumentCompany | null;
  fallbackName: string;
  paper: PaperKind;
  // "CNPJ 00.000.000/0000-00 IE 123" for the warranty term, or null without a CNPJ.
  document: string | null;
}

// Placeholder until the company settings reach this branch.
export function useReceiptCompany(): ReceiptCompany {
  return { company: null, fallbackName: "", paper: "bobina80", document: null };
}
