"use client";

import { usePathname, useRouter, useSearchParams } from "next/navigation";
import { useCallback } from "react";
import { buildQuery } from "@/shared/api";
import { PageHeader, TabPanel, Tabs } from "@/ui";
import { tabFromQuery, type ComplementaryTab } from "../rules";
import { PAGE_TEXTS as T } from "../texts";
import { CalculateTab } from "./CalculateTab";
import { CalculationsTab } from "./CalculationsTab";
import { ReconciliationTab } from "./ReconciliationTab";

const TABS = [
  { value: "calcular", label: T.tabCalculate },
  { value: "calculos", label: T.tabCalculations },
  { value: "conciliacao", label: T.tabReconciliation },
] as const;

// A sale billed in two parts: the NF part and the balance, calculated from a Bling order or
// proposal, kept with notes and charged each by the firm that receives it; and the balance of an
// order reconciled with the NFs really issued.
export function ComplementaryBillingPage() {
  const params = useSearchParams();
  const router = useRouter();
  const pathname = usePathname();
  const tab = tabFromQuery(params.get("aba"));
  const selectedId = params.get("id");

  const show = useCallback(
    (next: ComplementaryTab, id: string | null) => router.replace(pathname + buildQuery({ aba: next, id: id ?? undefined })),
    [pathname, router],
  );

  return (
    <div className="flex flex-col gap-6">
      <PageHeader title={T.title} subtitle={T.subtitle} />
      <Tabs tabs={TABS} value={tab} onChange={(value) => show(value as ComplementaryTab, selectedId)} />
      <TabPanel value="calcular" activeValue={tab}>
        <CalculateTab onSaved={(id) => show("calculos", id)} />
      </TabPanel>
      <TabPanel value="calculos" activeValue={tab}>
        <CalculationsTab selectedId={selectedId} onSelect={(id) => show("calculos", id)} />
      </TabPanel>
      <TabPanel value="conciliacao" activeValue={tab}>
        <ReconciliationTab />
      </TabPanel>
    </div>
  );
}
