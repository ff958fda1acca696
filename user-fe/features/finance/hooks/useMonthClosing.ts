"use client";

import type { CompanySettings } from "@/shared/records";
import { useLatestLoad } from "@/ui";
import { companyApi } from "@/shared/company";
import { financeApi } from "../api";
import type { ClosingRow } from "../records";

export interface MonthClosingData {
  month: string;
  rows: ClosingRow[];
  company: CompanySettings;
}

// The month's rows and the company (for the printout) at once; a month left behind is dropped.
export function useMonthClosing(month: string) {
  return useLatestLoad<MonthClosingData>(month, async () => {
    const [rows, company] = await Promise.all([financeApi.getMonthClosing(month), companyApi.getCompanySettings()]);
    return { month, rows, company };
  });
}
