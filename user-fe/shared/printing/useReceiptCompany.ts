"use client";

import { useEffect, useState } from "react";
import { formatCnpj } from "@/shared/format";
import type { CompanySettings } from "@/shared/records";
import { useBranding } from "@/shared/store-context";
import { companyApi } from "@/shared/company";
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
  const [settings, setSettings] = useState<CompanySettings | null>(null);
  useEffect(() => {
    let alive = true;
    companyApi.getCompanySettings().then(
      (answer) => alive && setSettings(answer),
      () => alive && setSettings(null),
    );
    return () => {
      alive = false;
    };
  }, []);
  return {
    company: settings,
    fallbackName: settings?.tradeName || branding.tradeName,
    paper: settings?.receiptPaper ?? "bobina80",
    document: companyDocument(settings),
  };
}
