"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import type { CompanySettings } from "@/shared/records";
import { financeApi, type FinanceCategory, type FinanceSetup } from "@/features/finance";
import { purchasesApi, type Supplier } from "@/features/purchases";
import { settingsApi, type PaymentTerm } from "../api";

const SUPPLIERS_SHOWN = 50;

export interface FinanceSettingsData {
  categories: FinanceCategory[];
  terms: PaymentTerm[];
  suppliers: Supplier[];
  setup: FinanceSetup;
  company: CompanySettings;
}

// The five answers the tab needs, all or none: a failure of any shows the load error. A reload
// started later wins over one still in flight.
export function useFinanceSettings() {
  const [data, setData] = useState<FinanceSettingsData | null>(null);
  const [failed, setFailed] = useState(false);
  const latest = useRef(0);

  const load = useCallback(async () => {
    const call = ++latest.current;
    setFailed(false);
    try {
      const [categories, terms, suppliers, setup, company] = await Promise.all([
        financeApi.listFinanceCategories(),
        settingsApi.listPaymentTerms(),
        purchasesApi.listSuppliers({ perPage: SUPPLIERS_SHOWN }),
        financeApi.getFinanceSetup(),
        settingsApi.getCompanySettings(),
      ]);
      if (call === latest.current) setData({ categories, terms, suppliers: suppliers.data.slice(0, SUPPLIERS_SHOWN), setup, company });
    } catch {
      if (call === latest.current) setFailed(true);
    }
  }, []);

  useEffect(() => {
    void load();
    return () => {
      latest.current += 1;
    };
  }, [load]);

  const keepSetup = useCallback((setup: FinanceSetup) => setData((current) => (current ? { ...current, setup } : current)), []);
  return { data, failed, reload: load, keepSetup };
}
