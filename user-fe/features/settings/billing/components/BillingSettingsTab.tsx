"use client";

import { useCallback, useEffect, useState } from "react";
import { financeApi, type CashAccount } from "@/features/finance";
import { LoadErrorAlert, LoadingState } from "@/ui";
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
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  const [failed, setFailed] = useState(false);
  const [loadCount, setLoadCount] = useState(0);
  const [onboardingKey, setOnboardingKey] = useState(0);
  const [shownProvider, setShownProvider] = useState<BillingProvider | null>(null);

  useEffect(() => {
    let live = true;
    setFailed(false);
    Promise.all([
      billingApi.getBillingAccount(),
      billingApi.getBillingReadiness(),
      // Without the accounts the payments fall into the bank's default: an empty list will do.
      financeApi.listCashAccounts().then((accounts) => accounts.filter((account) => account.active), () => []),
    ]).then(
      ([account, readiness, cashAccounts]) => live && setLoaded({ account, readiness, cashAccounts }),
      () => live && setFailed(true),
    );
    return () => {
      live = false;
    };
  }, [loadCount]);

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
      (readiness) => setLoaded((current) => (current ? { ...current, readiness } : current)),
      () => {},
    );
  }, []);

  if (failed) return <LoadErrorAlert label={T.loadingLabel} onRetry={() => setLoadCount((count) => count + 1)} />;
  if (!loaded) return <LoadingState label={T.loadingLabel} />;

  const saved = () => {
    setOnboardingKey((key) => key + 1);
    setLoadCount((count) => count + 1);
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
