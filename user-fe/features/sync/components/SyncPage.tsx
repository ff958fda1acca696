"use client";

import { useOfflineSync } from "@/shared/offline";
import { routes } from "@/shared/routes";
import { useAuth } from "@/shared/session";
import { PageHeader, TabPanel, Tabs, useUrlFilters } from "@/ui";
import { selectedTab, syncTabs } from "../rules";
import { ISSUE_FILTER, SYNC_TAB, SYNC_TEXTS } from "../texts";
import { IssuesTab } from "./IssuesTab";
import { QueueTab } from "./QueueTab";

const DEFAULTS = { tab: "", issues: ISSUE_FILTER.open as string };

export function SyncPage() {
  const { active } = useOfflineSync();
  const { isAdminOrManager } = useAuth();
  const { filters, page, setFilter, setPage } = useUrlFilters(routes.sync, DEFAULTS);
  const tabs = syncTabs(active, isAdminOrManager);
  const tab = selectedTab(tabs, filters.tab);

  return (
    <div>
      <PageHeader title={SYNC_TEXTS.title} subtitle={SYNC_TEXTS.subtitle} />
      {tab === null ? (
        <p className="text-sm text-muted">{SYNC_TEXTS.noTabs}</p>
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
