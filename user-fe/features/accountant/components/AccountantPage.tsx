"use client";

import { AlertTriangle } from "lucide-react";
import { useState } from "react";
import { addMonths, shopToday } from "@/shared/format";
import { LoadErrorAlert, LoadingState, PageHeader } from "@/ui";
import { useAccountantData } from "../hooks/useAccountantData";
import { heldBack } from "../rules";
import { ACCOUNTANT_TEXTS as T } from "../texts";
import { AccountantFormCard } from "./AccountantFormCard";
import { PackageCard } from "./PackageCard";
import { SentPackagesCard } from "./SentPackagesCard";

// The month's documents in one package for the accountant: what it holds, the ZIP, the e-mailed
// link, the accountant's data and what was sent. The package month starts at last month.
export function AccountantPage() {
  const [month, setMonth] = useState(() => addMonths(shopToday().slice(0, 7), -1));
  const { state, reload, setAccountant, reloadSent } = useAccountantData();
  const accountant = state.status === "ready" ? state.accountant : null;

  return (
    <div className="flex flex-col gap-6">
      <PageHeader title={T.title} subtitle={T.subtitle} />
      {state.status === "ready" && heldBack(accountant) && (
        <div role="status" className="flex items-start gap-2 rounded-[var(--radius)] border border-status-pending/30 bg-status-pending-bg p-4 text-sm text-status-pending">
          <AlertTriangle aria-hidden className="mt-0.5 size-4 shrink-0" />
          <p>
            <strong>{T.heldBack}</strong>
            {T.heldBackTail(accountant!.autoSendMessage!)}
          </p>
        </div>
      )}
      {state.status === "loading" && <LoadingState />}
      {state.status === "error" && <LoadErrorAlert label={T.loadLabel} onRetry={reload} />}
      <PackageCard month={month} onMonthChange={setMonth} accountant={accountant} onSent={() => void reloadSent()} />
      {state.status === "ready" && (
        <>
          <AccountantFormCard accountant={state.accountant} onSaved={setAccountant} />
          <SentPackagesCard sent={state.sent} />
        </>
      )}
    </div>
  );
}
