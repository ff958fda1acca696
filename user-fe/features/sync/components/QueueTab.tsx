"use client";

import { useState } from "react";
import { formatCurrency, formatDateTime } from "@/shared/format";
import { useOfflineSync } from "@/shared/offline";
import { Button, Card, CardContent, DataTable, LoadingState, type DataTableColumn, useLatestLoad } from "@/ui";
import { syncApi, type OutboxRecord } from "../api";
import { lastSyncText, outboxSituation, outboxWhat, queueSummaryText } from "../rules";
import { SYNC_TEXTS } from "../texts";
import { ToneText } from "./ToneText";

const COLUMNS: DataTableColumn<OutboxRecord>[] = [
  { key: "when", label: SYNC_TEXTS.columnWhen, render: (record) => formatDateTime(record.occurredAt) },
  { key: "what", label: SYNC_TEXTS.columnWhat, render: outboxWhat },
  { key: "total", label: SYNC_TEXTS.columnTotal, align: "right", render: (record) => (record.summary.total === null ? "-" : formatCurrency(record.summary.total)) },
  {
    key: "situation",
    label: SYNC_TEXTS.columnSituation,
    render: (record) => {
      const { tone, text } = outboxSituation(record);
      return <ToneText tone={tone}>{text}</ToneText>;
    },
  },
];

// This computer's queue: its state in one card, then the records of the last days.
export function QueueTab() {
  const sync = useOfflineSync();
  // Read again whenever the queue changes.
  const { state } = useLatestLoad(String(sync.queueVersion), () => syncApi.recentOutbox(), { delay: "now" });
  const records: OutboxRecord[] = state.status === "ready" ? state.value : [];
  const [syncing, setSyncing] = useState(false);

  const syncNow = () => {
    setSyncing(true);
    void sync.syncNow().finally(() => setSyncing(false));
  };
  const pending = sync.queue.pending;

  return (
    <div className="space-y-4">
      <Card>
        <CardContent className="space-y-2 pt-6">
          {/* Until the queue is counted, "nothing in the queue" would be a guess. */}
          {sync.queueVersion === 0 ? <LoadingState size="inline" /> : <p className="font-medium">{queueSummaryText(pending)}</p>}
          <p className="text-sm text-muted">{lastSyncText(sync.lastSyncAt, sync.error)}</p>
          {pending > 0 && <p className="text-sm text-status-pending">{SYNC_TEXTS.keepComputer}</p>}
          <Button variant="secondary" onClick={syncNow} disabled={syncing}>
            {SYNC_TEXTS.syncNow}
          </Button>
        </CardContent>
      </Card>
      {/* Records read before the queue last changed would contradict the summary above ("Nada na fila" over a row
          still "Na fila"): while the new read is on its way the list says it is loading. */}
      <DataTable
        columns={COLUMNS}
        rows={records}
        getRowKey={(record) => record.id}
        loading={state.status === "loading"}
        error={state.status === "error"}
        emptyMessage={SYNC_TEXTS.queueListEmpty}
      />
    </div>
  );
}
