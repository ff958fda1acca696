"use client";

import { formatCnpj } from "@/shared/format";
import type { CompanySettings } from "@/shared/records";
import { useBranding } from "@/shared/store-context";
import { companyApi } from "@/shared/company";
import { useLatestLoad } from "@/ui";
import type { DocumentCompany, PaperKind } from "./model";

export interface ReceiptCompany {
  company: DocumentCompany | null;
  fallbackName: string;
  paper: PaperKind;
  // "CNPJ 00.000.000/0000-00 IE 123" for the warranty term, or null without a CNPJ.
  document: string | null;
}

function companyDocument(settings: Pick<CompanySettings, "cnpj" | "ie"> | null): string | null {
  if (!settings?.cnpj) return null;
  return "CNPJ " + formatCnpj(settings.cnpj) + (settings.ie ? " IE " + settings.ie : "");
}

// Loaded once when the counter opens; without them the receipt carries the store's trade name.
export function useReceiptCompany(): ReceiptCompany {
  const branding = useBranding();
  const { state } = useLatestLoad("company", () => companyApi.getCompanySettings(), { delay: "now" });
  const settings: CompanySettings | null = state.status === "ready" ? state.value : null;
  return {
    company: settings,
    fallbackName: settings?.tradeName || branding.tradeName,
    paper: settings?.receiptPaper ?? "bobina80",
    document: companyDocument(settings),
  };
}
