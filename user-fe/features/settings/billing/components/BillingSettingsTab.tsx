"use client";

import { useCallback, useEffect, useState } from "react";
import { financeApi, type CashAccount } from "@/features/finance";
import { LoadErrorAlert, LoadingState, useLatestLoad } from "@/ui";
import { BILLING_ACCOUNT_ANCHOR, type BillingAccount, billingApi, BillingOnboarding, type BillingProvider, type BillingReadiness, scrollToAnchor } from "@/features/billing";
import { AGREEMENT_TEXTS as T } from "../agreement-texts";
import { BillingAccountCard } from "./BillingAccountCard";
import { BillingHelpCard } from "./BillingHelpCard";
import { BillingReadinessCard } from "./BillingReadinessCard";
import { MailSenderCard } from "./MailSenderCard";
import { MonthlyChargesCard } from "./MonthlyChargesCard";
import { RemindersCard } from "./RemindersCard";

interface Loaded {
  account: BillingAccount | null;
  readiness: BillingReadiness;
  cashAccounts: CashAccount[];
}

// The settings' billing tab: first steps, readiness, the bank agreement, then what needs one,
// and the how-to for the bank shown.
export function BillingSettingsTab() {
  // A reload (after a save) keeps the tab shown until it answers.
  const { state, reload, set: setLoaded } = useLatestLoad<Loaded>(
    "tab",
    async () => {
      const [account, readiness, cashAccounts] = await Promise.all([
        billingApi.getBillingAccount(),
        billingApi.getBillingReadiness(),
        // Without the accounts the payments fall into the bank's default: an empty list will do.
        financeApi.listCashAccounts().then((accounts) => accounts.filter((account) => account.active), () => []),
      ]);
      return { account, readiness, cashAccounts };
    },
    { delay: "now", keepShown: true },
  );
  const loaded = state.status === "ready" ? state.value : null;
  const failed = state.status === "error";
  const [onboardingKey, setOnboardingKey] = useState(0);
  const [shownProvider, setShownProvider] = useState<BillingProvider | null>(null);

  const hasLoaded = loaded !== null;
  // An address that names the agreement card opens the tab on it, once the card is there.
  useEffect(() => {
    if (!hasLoaded || window.location.hash !== `#${BILLING_ACCOUNT_ANCHOR}`) return;
    const timer = setTimeout(() => scrollToAnchor(BILLING_ACCOUNT_ANCHOR), 0);
    return () => clearTimeout(timer);
  }, [hasLoaded]);

  const reloadReadiness = useCallback(() => {
    setOnboardingKey((key) => key + 1);
    billingApi.getBillingReadiness().then(
      (readiness) => setLoaded((current) => ({ ...current, readiness })),
      () => {},
    );
  }, [setLoaded]);

  if (failed) return <LoadErrorAlert label={T.loadingLabel} onRetry={() => void reload()} />;
  if (!loaded) return <LoadingState label={T.loadingLabel} />;

  const saved = () => {
    setOnboardingKey((key) => key + 1);
    void reload();
  };
  return (
    <div className="flex flex-col gap-4">
      <BillingOnboarding reloadKey={onboardingKey} />
      <BillingReadinessCard readiness={loaded.readiness} />
      <BillingAccountCard account={loaded.account} cashAccounts={loaded.cashAccounts} onSaved={saved} onTested={reloadReadiness} onProviderChange={setShownProvider} />
      {loaded.account && (
        <>
          <MailSenderCard />
          <RemindersCard />
          <MonthlyChargesCard />
        </>
      )}
      <BillingHelpCard provider={shownProvider ?? loaded.account?.provider ?? "sicoob"} />
    </div>
  );
}
