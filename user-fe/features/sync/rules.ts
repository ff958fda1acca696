// What the synchronisation page shows, as pure functions of its records.

import { formatDateTime } from "@/shared/format";
import { describeFlags, describeRejection, outboxTypeLabel, SILENT_FLAGS, type OutboxRecord, type SyncIssue } from "@/shared/offline";
import type { TabItem } from "@/ui";
import { SYNC_TAB, SYNC_TEXTS } from "./texts";

export type Tone = "pending" | "rejected" | "authorized";

export function syncTabs(activeHere: boolean, staff: boolean): TabItem[] {
  return [
    ...(activeHere ? [{ value: SYNC_TAB.queue, label: SYNC_TEXTS.tabQueue }] : []),
    ...(staff ? [{ value: SYNC_TAB.issues, label: SYNC_TEXTS.tabIssues }] : []),
  ];
}

// An unknown or missing tab selects the first one.
export function selectedTab(tabs: readonly TabItem[], wanted: string): string | null {
  return tabs.find((tab) => tab.value === wanted)?.value ?? tabs[0]?.value ?? null;
}

export function queueSummaryText(pending: number): string {
  return pending === 0 ? SYNC_TEXTS.queueEmpty : SYNC_TEXTS.queueWaiting(pending);
}

export function lastSyncText(lastSyncAt: string | null, error: string | null): string {
  const base = lastSyncAt ? SYNC_TEXTS.lastSync(formatDateTime(lastSyncAt)) : SYNC_TEXTS.neverSynced;
  if (!error) return base;
  return base + SYNC_TEXTS.lastAttemptFailed + error.replace(/\.$/, "") + ".";
}

export function outboxWhat(record: Pick<OutboxRecord, "type" | "summary">): string {
  return outboxTypeLabel(record.type) + " · " + record.summary.label;
}

export function outboxSituation(record: Pick<OutboxRecord, "state" | "reason" | "flags">): { tone: Tone; text: string } {
  if (record.state === "pending") return { tone: "pending", text: SYNC_TEXTS.pending };
  if (record.state === "rejected") return { tone: "rejected", text: SYNC_TEXTS.rejected + describeRejection(record.reason) };
  const warnings = (record.flags ?? []).filter((flag) => !SILENT_FLAGS.includes(flag));
  if (warnings.length > 0) return { tone: "pending", text: SYNC_TEXTS.sentWithWarning + describeFlags(warnings) };
  return { tone: "authorized", text: SYNC_TEXTS.sent };
}

export function issueWarning(issue: Pick<SyncIssue, "status" | "type" | "reason" | "flags">): { tone: Tone; text: string } {
  const label = outboxTypeLabel(issue.type);
  if (issue.status === "rejected") return { tone: "rejected", text: label + SYNC_TEXTS.notRecorded + describeRejection(issue.reason) };
  return { tone: "pending", text: label + ": " + describeFlags(issue.flags ?? []) };
}
