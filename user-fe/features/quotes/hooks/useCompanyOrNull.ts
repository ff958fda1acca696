"use client";

import { useEffect, useState } from "react";
import type { CompanySettings } from "@/shared/records";
import { companyApi } from "@/shared/company";

// The company settings for the editor: undefined while they load, null when they could not be
// read (the editor then opens with its defaults).
export function useCompanyOrNull(): CompanySettings | null | undefined {
  const [company, setCompany] = useState<CompanySettings | null | undefined>(undefined);
  useEffect(() => {
    let current = true;
    companyApi.getCompanySettings().then(
      (settings) => current && setCompany(settings ?? null),
      () => current && setCompany(null),
    );
    return () => {
      current = false;
    };
  }, []);
  return company;
}
