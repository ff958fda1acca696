"use client";

import type { CompanySettings } from "@/shared/records";
import { financeApi, type FinanceCategory, type FinanceSetup } from "@/features/finance";
import { purchasesApi, type Supplier } from "@/features/purchases";
import { useLatestLoad } from "@/ui";
import { settingsApi, type PaymentTerm } from "../api";

const SUPPLIERS_SHOWN = 50;

interface FinanceSettingsData {
  categories: FinanceCategory[];
  terms: PaymentTerm[];
  suppliers: Supplier[];
  setup: FinanceSetup;
  company: CompanySettings;
}

async function loadFinanceSettings(): Promise<FinanceSettingsData> {
  const [categories, terms, suppliers, setup, company] = await Promise.all([
    financeApi.listFinanceCategories(),
    settingsApi.listPaymentTerms(),
    purchasesApi.listSuppliers({ perPage: SUPPLIERS_SHOWN }),
    financeApi.getFinanceSetup(),
    settingsApi.getCompanySettings(),
  ]);
  return { categories, terms, suppliers: suppliers.data.slice(0, SUPPLIERS_SHOWN), setup, company };
}

// The five answers the tab needs, all or none: a failure of any shows the load error. A reload
// started later wins over one still in flight, and the tab stays shown while it runs.
export function useFinanceSettings() {
  const { state, reload, set } = useLatestLoad("tab", loadFinanceSettings, { delay: "now", keepShown: true });
  const keepSetup = (setup: FinanceSetup) => set((current) => ({ ...current, setup }));
  return { data: state.status === "ready" ? state.value : null, failed: state.status === "error", reload, keepSetup };
}
