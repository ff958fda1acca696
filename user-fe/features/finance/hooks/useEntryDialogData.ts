"use client";

import { useEffect, useState } from "react";
import { billingApi } from "@/features/billing";
import { type AfterDueRule, storeAfterDueRule } from "@/shared/installments";
import { companyApi } from "@/shared/company";
import { financeApi } from "../api";
import type { CashAccount, FinanceCategory, FlowDirection } from "../records";

export interface EntryDialogData {
  categories: FinanceCategory[];
  /** Only the accounts that can still take money: an inactive one is neither offered nor preselected. */
  accounts: CashAccount[];
  defaultRates: { interest: number | null; penalty: number | null } | null;
  /** true, false, or null while checking. */
  storeReady: boolean | null;
  storeRule: AfterDueRule | null;
}

const EMPTY: EntryDialogData = { categories: [], accounts: [], defaultRates: null, storeReady: null, storeRule: null };

// Each opening loads the leaves of the direction, the cash accounts and the store's default
// rates, and, where boletos may be offered, the billing checks. A failure leaves what was there;
// whatever answers after the dialog closed is dropped. `ticket` changes on every opening. The
// billing checks follow `checkBilling` on their own: switching to "Repetir" and back asks them
// again but never reloads the rates, which would put the defaults over what was typed.
export function useEntryDialogData(ticket: number, open: boolean, direction: FlowDirection, checkBilling: boolean): EntryDialogData {
  const [data, setData] = useState<EntryDialogData>(EMPTY);

  // Not useLatestLoad: each answer patches the dialog's data on its own, and a failure keeps what an earlier opening showed.
  useEffect(() => {
    if (!open) return;
    let live = true;
    const patch = (fields: Partial<EntryDialogData>) => live && setData((shown) => ({ ...shown, ...fields }));
    const timer = setTimeout(() => {
      financeApi.listFinanceCategories({ direction, leavesOnly: true }).then((categories) => patch({ categories }), () => undefined);
      financeApi.listCashAccounts().then((accounts) => patch({ accounts: accounts.filter((account) => account.active) }), () => undefined);
      companyApi.getCompanySettings().then(
        (company) => patch({ defaultRates: { interest: company.defaultMonthlyInterestPercent, penalty: company.defaultLatePenaltyPercent } }),
        () => patch({ defaultRates: null }),
      );
    }, 0);
    return () => {
      live = false;
      clearTimeout(timer);
    };
  }, [ticket, open, direction]);

  useEffect(() => {
    if (!open) return;
    let live = true;
    const patch = (fields: Partial<EntryDialogData>) => live && setData((shown) => ({ ...shown, ...fields }));
    const timer = setTimeout(() => {
      if (checkBilling) {
        patch({ storeReady: null, storeRule: null });
        billingApi.getBillingReadiness().then((readiness) => patch({ storeReady: readiness.ready }), () => patch({ storeReady: false }));
        billingApi.getBillingAccount().then((account) => patch({ storeRule: storeAfterDueRule(account) }), () => patch({ storeRule: null }));
      } else patch({ storeReady: false, storeRule: null });
    }, 0);
    return () => {
      live = false;
      clearTimeout(timer);
    };
  }, [ticket, open, checkBilling]);

  return data;
}
