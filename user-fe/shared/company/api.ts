import { apiJson } from "@/shared/api";
import type { CompanySettings, FiscalReadiness } from "@/shared/records";

// The store's settings as the pages that are not the settings page read them: receipts, the
// counter, quotes, service orders, customers' assets and finance. Only the settings page writes them.
export const companyApi = {
  getCompanySettings: () => apiJson<CompanySettings>("/settings/company"),
  getFiscalReadiness: () => apiJson<FiscalReadiness>("/settings/fiscal-readiness"),
};
