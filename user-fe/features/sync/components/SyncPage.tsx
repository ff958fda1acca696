"use client";

import { useEffect, useState } from "react";
import { DEVICE_CHECK_UNAVAILABLE_MESSAGE, deviceCheckUnavailable, useDeviceCredential, useOfflineSync } from "@/shared/offline";
import { getPlatformKind } from "@/shared/platform";
import { routes } from "@/shared/routes";
import { useAuth } from "@/shared/session";
import { PageHeader, TabPanel, Tabs, useLatestLoad, useUrlFilters } from "@/ui";
import { selectedTab, syncTabs } from "../rules";
import { ISSUE_FILTER, SYNC_TAB, SYNC_TEXTS } from "../texts";
import { IssuesTab } from "./IssuesTab";
import { QueueTab } from "./QueueTab";
import { RegisterComputerCard } from "./RegisterComputerCard";

const DEFAULTS = { tab: "", issues: ISSUE_FILTER.open as string };

// The desktop app that holds no device credential yet is where a computer is registered; one
// that holds one but does not sell offline may stand before a server without the route that
// tells the credential's store, and then says so.
function useDesktopDevice(active: boolean): { offerRegistration: boolean; checkUnavailable: boolean } {
  const [desktop, setDesktop] = useState(false);
  useEffect(() => setDesktop(getPlatformKind() === "desktop"), []);
  const { loaded, credential } = useDeviceCredential(desktop);
  const { state: check } = useLatestLoad(credential ?? "", () => deviceCheckUnavailable(credential ?? ""), { delay: "now", skip: active || credential === null });
  const checkUnavailable = check.status === "ready" && check.value;
  return { offerRegistration: desktop && !active && loaded && credential === null, checkUnavailable: !active && checkUnavailable };
}

export function SyncPage() {
  const { active } = useOfflineSync();
  const { isAdminOrManager } = useAuth();
  const { filters, page, setFilter, setPage } = useUrlFilters(routes.sync, DEFAULTS);
  const tabs = syncTabs(active, isAdminOrManager);
  const tab = selectedTab(tabs, filters.tab);
  const { offerRegistration, checkUnavailable } = useDesktopDevice(active);
  const [registeredAs, setRegisteredAs] = useState<string | null>(null);

  return (
    <div className="space-y-4">
      <PageHeader title={SYNC_TEXTS.title} subtitle={SYNC_TEXTS.subtitle} />
      {registeredAs !== null && (
        <p role="status" className="text-sm text-status-authorized">
          {SYNC_TEXTS.registered(registeredAs)}
        </p>
      )}
      {checkUnavailable && (
        <p role="alert" className="text-sm text-status-rejected">
          {DEVICE_CHECK_UNAVAILABLE_MESSAGE}
        </p>
      )}
      {offerRegistration && isAdminOrManager && <RegisterComputerCard onRegistered={(device) => setRegisteredAs(device.name)} />}
      {tab === null ? (
        <p className="text-sm text-muted">{offerRegistration ? SYNC_TEXTS.registerAskManager : SYNC_TEXTS.noTabs}</p>
      ) : (
        <div className="space-y-4">
          {tabs.length > 1 && <Tabs tabs={tabs} value={tab} onChange={(value) => setFilter({ tab: value })} />}
          <TabPanel value={SYNC_TAB.queue} activeValue={tab}>
            <QueueTab />
          </TabPanel>
          <TabPanel value={SYNC_TAB.issues} activeValue={tab}>
            <IssuesTab filter={filters.issues} page={page} onFilterChange={(issues) => setFilter({ issues })} onPageChange={setPage} />
          </TabPanel>
        </div>
      )}
    </div>
  );
}
