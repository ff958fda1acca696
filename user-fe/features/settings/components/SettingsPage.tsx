"use client";

import { useSearchParams } from "next/navigation";
import { useEffect, useState } from "react";
import { useAuth } from "@/shared/session";
import { useFeatures, useNfceFeature, useNfseEnabled } from "@/shared/store-context";
import { PageHeader, TabPanel, Tabs } from "@/ui";
import { useSettingsData } from "../hooks/useSettingsData";
import { offeredTabs, type SettingsTab } from "../rules";
import { SETTINGS_TEXTS as T } from "../texts";
import { BillingSettingsTab } from "../billing/components/BillingSettingsTab";
import { FinanceSettingsTab } from "../finance/FinanceSettingsTab";
import { IntegrationsTab } from "../integrations/components/IntegrationsTab";
import { CompanyTab } from "./CompanyTab";
import { ProfileTab } from "./ProfileTab";
import { SettingsAlert } from "./SettingsAlert";
import { UsersTab } from "./UsersTab";

// The tabs whose panels this build has; the finance, billing and integrations panels come with
// their own pages, and until then their tabs are not offered.
const BUILT_TABS: readonly SettingsTab[] = ["empresa", "usuarios", "perfil", "financeiro", "cobranca", "integracoes"];

export function SettingsPage() {
  const searchParams = useSearchParams();
  const queryTab = searchParams.get("tab");
  const { isAdminOrManager } = useAuth();
  const { hasFeature } = useFeatures();
  const data = useSettingsData();
  const nfceFeature = useNfceFeature();
  const nfseFeature = useNfseEnabled();
  const [selected, setSelected] = useState<string>("empresa");

  // The address chooses the tab once the page has rendered, and again when it changes; choosing
  // in the bar does not rewrite the address.
  useEffect(() => {
    if (queryTab === null) return;
    const timer = setTimeout(() => setSelected(queryTab), 0);
    return () => clearTimeout(timer);
  }, [queryTab]);

  const notes = {
    nfce: nfceFeature && data.readiness?.nfce.enabled !== false,
    nfse: nfseFeature && data.readiness?.nfse.enabled !== false,
  };
  const tabs = offeredTabs({ hasFeature, isManager: isAdminOrManager, fiscalOn: notes.nfce || notes.nfse }).filter((tab) =>
    BUILT_TABS.includes(tab.value),
  );
  const active = tabs.some((tab) => tab.value === selected) ? selected : "";

  return (
    <div className="flex flex-col gap-4">
      <PageHeader title={T.title} subtitle={T.subtitle} />
      <SettingsAlert text={data.pageError} />
      <Tabs tabs={tabs} value={active} onChange={setSelected} />
      <TabPanel value="empresa" activeValue={active}>
        <CompanyTab data={data} notes={notes} />
      </TabPanel>
      <TabPanel value="usuarios" activeValue={active}>
        <UsersTab data={data} />
      </TabPanel>
      <TabPanel value="perfil" activeValue={active}>
        <ProfileTab onError={data.setPageError} />
      </TabPanel>
      <TabPanel value="financeiro" activeValue={active}>
        <FinanceSettingsTab />
      </TabPanel>
      <TabPanel value="cobranca" activeValue={active}>
        <BillingSettingsTab />
      </TabPanel>
      <TabPanel value="integracoes" activeValue={active}>
        <IntegrationsTab />
      </TabPanel>
    </div>
  );
}
