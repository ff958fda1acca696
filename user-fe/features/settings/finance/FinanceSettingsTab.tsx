"use client";

import { LoadErrorAlert, LoadingState } from "@/ui";
import { CardFeesCard } from "./CardFeesCard";
import { ChartOfAccountsCard } from "./ChartOfAccountsCard";
import { LateChargesCard } from "./LateChargesCard";
import { StartDateCard } from "./StartDateCard";
import { SuppliersCard } from "./SuppliersCard";
import { FINANCE_SETTINGS_TEXTS as T } from "./texts";
import { useFinanceSettings } from "./useFinanceSettings";

// The "Financeiro" tab of the settings: the finance start date, the default late charges, the
// chart of accounts, the suppliers and the card fees. Notices go through the toast.
export function FinanceSettingsTab() {
  const { data, failed, reload, keepSetup } = useFinanceSettings();
  if (failed) return <LoadErrorAlert label={T.loadLabel} onRetry={() => void reload()} />;
  if (!data) return <LoadingState />;
  const changed = () => void reload();
  return (
    <div className="flex flex-col gap-4">
      <StartDateCard
        setup={data.setup}
        onSaved={(setup) => {
          keepSetup(setup);
          changed();
        }}
      />
      <LateChargesCard company={data.company} />
      <ChartOfAccountsCard categories={data.categories} />
      <SuppliersCard suppliers={data.suppliers} onChanged={changed} />
      <CardFeesCard terms={data.terms} onChanged={changed} />
    </div>
  );
}
