import { currentStoreId } from "@/shared/api";
import { financeApi } from "./api";
import type { FinanceSetup } from "./records";

// The stores whose finance this tab has seen started. Until a store's finance starts, the back-end
// refuses its other finance reads (409), so a page asks the set-up first; once the set-up has said
// "started" in this tab (a started finance is never undone), the pages ask their data beside it.
const startedStores = new Set<string>();

/** Whether this tab has seen the current store's finance started. */
export function financeSeenStarted(): boolean {
  const storeId = currentStoreId();
  return storeId !== null && startedStores.has(storeId);
}

/** The set-up, remembered for the current store. */
export async function askFinanceSetup(): Promise<FinanceSetup> {
  const storeId = currentStoreId();
  const setup = await financeApi.getFinanceSetup();
  if (storeId !== null) {
    if (setup.configured) startedStores.add(storeId);
    else startedStores.delete(storeId);
  }
  return setup;
}
