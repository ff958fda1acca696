"use client";

import Link from "next/link";
import { useCallback, useState } from "react";
import { formatCurrency, formatDateOnly } from "@/shared/format";
import { routes } from "@/shared/routes";
import { useToast } from "@/shared/store-context";
import { Button, ConfirmDialog, FilterChips, PageHeader, PagedTable, StatusBadge, usePagedQuery, useUrlFilters, type DataTableColumn } from "@/ui";
import { financeApi } from "../api";
import type { FlowDirection, Recurrence, RecurrenceQuery } from "../records";
import { frequencyText, RECURRENCE_BADGES, RECURRENCE_CHIPS, RECURRENCES_PER_PAGE, recurrenceActions, type RecurrenceAction } from "../recurrence-rules";
import { RECURRENCE_TEXTS as T } from "../recurrence-texts";
import { EditRecurrenceDialog } from "./EditRecurrenceDialog";
import { FinanceEntryDialog } from "./FinanceEntryDialog";

const signed = (recurrence: Recurrence) => (recurrence.direction === "receivable" ? "+" : "−") + formatCurrency(recurrence.amount).replace(/^R\$\s?/, "");

// The shop's recurrences: monthly fees it receives, rent and subscriptions it pays.
export function RecurrencesPage() {
  const toast = useToast();
  const { filters, page, setFilter, setPage } = useUrlFilters(routes.financeiro.recorrentes, { chip: "Tudo" });
  const direction = RECURRENCE_CHIPS[filters.chip];
  const fetcher = useCallback((query: RecurrenceQuery & { page: number; perPage: number }) => financeApi.listRecurrences(query), []);
  const list = usePagedQuery(fetcher, { direction }, { page, perPage: RECURRENCES_PER_PAGE });
  const [entryDirection, setEntryDirection] = useState<FlowDirection | null>(null);
  const [editing, setEditing] = useState<Recurrence | null>(null);
  const [ending, setEnding] = useState<Recurrence | null>(null);
  const [busy, setBusy] = useState(false);
  const [actionError, setActionError] = useState<string | null>(null);
  const [endError, setEndError] = useState<string | null>(null);

  async function run(action: () => Promise<unknown>, notice: string): Promise<boolean> {
    setBusy(true);
    setActionError(null);
    try {
      await action();
      toast(notice);
      list.refetch();
      return true;
    } catch {
      return false;
    } finally {
      setBusy(false);
    }
  }
  const rowAction = async (recurrence: Recurrence, action: RecurrenceAction) => {
    if (action === "edit") return setEditing(recurrence);
    if (action === "end") {
      setEndError(null);
      return setEnding(recurrence);
    }
    const done = action === "pause" ? await run(() => financeApi.pauseRecurrence(recurrence.id), T.paused) : await run(() => financeApi.resumeRecurrence(recurrence.id), T.resumed);
    if (!done) setActionError(T.actionFailed);
  };
  const LABELS: Record<RecurrenceAction, string> = { edit: T.edit, pause: T.pause, resume: T.resume, end: T.end };
  const actions = (recurrence: Recurrence) => (
    <div className="flex flex-wrap justify-end gap-1">
      {recurrenceActions(recurrence.status).map((action) => (
        <Button key={action} size="sm" variant={action === "end" ? "ghost" : "outline"} disabled={busy} onClick={() => void rowAction(recurrence, action)}>
          {LABELS[action]}
        </Button>
      ))}
    </div>
  );

  const columns: DataTableColumn<Recurrence>[] = [
    {
      key: "description",
      label: T.columnRecurrence,
      render: (recurrence) => (
        <div className="min-w-40">
          <div className="line-clamp-2 font-medium wrap-anywhere" title={recurrence.description}>
            {recurrence.description}
          </div>
          {recurrence.partyName && <div className="line-clamp-1 text-xs text-muted wrap-anywhere">{recurrence.partyName}</div>}
        </div>
      ),
    },
    { key: "frequency", label: T.columnRepeats, render: frequencyText },
    { key: "nextOccurrence", label: T.columnNext, render: (recurrence) => (recurrence.nextOccurrence ? formatDateOnly(recurrence.nextOccurrence) : T.none) },
    { key: "status", label: T.columnStatus, render: (recurrence) => <StatusBadge status={RECURRENCE_BADGES[recurrence.status]} /> },
    { key: "amount", label: T.columnAmount, align: "right", render: signed },
    { key: "actions", label: "", align: "right", render: actions },
  ];
  const card = (recurrence: Recurrence) => (
    <div className="space-y-2 rounded-md border border-border bg-surface p-3">
      <div className="flex items-center justify-between gap-2">
        <span className="line-clamp-2 min-w-0 font-medium wrap-anywhere" title={recurrence.description}>
          {recurrence.description}
        </span>
        <span className="shrink-0 font-semibold">{signed(recurrence)}</span>
      </div>
      <p className="text-xs text-muted wrap-anywhere">
        {(recurrence.partyName ? recurrence.partyName + " · " : "") + frequencyText(recurrence) + (recurrence.nextOccurrence ? T.nextPrefix + formatDateOnly(recurrence.nextOccurrence) : "")}
      </p>
      <StatusBadge status={RECURRENCE_BADGES[recurrence.status]} />
      {actions(recurrence)}
    </div>
  );

  return (
    <div className="space-y-4">
      <PageHeader
        title={T.title}
        subtitle={T.subtitle}
        actions={
          <>
            <Button onClick={() => setEntryDirection("in")}>{T.newReceivable}</Button>
            <Button variant="outline" onClick={() => setEntryDirection("out")}>
              {T.newPayable}
            </Button>
          </>
        }
      />
      <FilterChips chips={Object.keys(RECURRENCE_CHIPS).map((label) => ({ label, active: label === filters.chip }))} onSelect={(chip) => setFilter({ chip })} />
      {actionError && (
        <p role="alert" className="text-sm text-status-rejected">
          {actionError}
        </p>
      )}
      <PagedTable list={list} columns={columns} getRowKey={(recurrence) => recurrence.id} emptyMessage={T.empty} renderCard={card} page={page} perPage={RECURRENCES_PER_PAGE} onPageChange={setPage} />
      <p className="text-sm text-muted">
        {T.notePrefix}
        <Link className="underline" href={routes.financeiro.contas}>
          {T.noteLink}
        </Link>
        {T.noteSuffix}
      </p>
      {(["in", "out"] as const).map((flow) => (
        <FinanceEntryDialog key={flow} open={entryDirection === flow} direction={flow} initialRepeat onClose={() => setEntryDirection(null)} onSaved={list.refetch} />
      ))}
      <EditRecurrenceDialog recurrence={editing} onClose={() => setEditing(null)} onSaved={list.refetch} />
      <ConfirmDialog
        open={ending !== null}
        title={T.endTitle}
        message={
          <>
            <strong className="wrap-anywhere">{ending?.description}</strong>
            {T.endMessage}
          </>
        }
        confirmLabel={T.end}
        variant="destructive"
        loading={busy}
        error={endError}
        onConfirm={() =>
          void (async () => {
            if (!ending) return;
            const done = await run(() => financeApi.endRecurrence(ending.id), T.ended);
            if (done) setEnding(null);
            else setEndError(T.actionFailed);
          })()
        }
        onClose={() => setEnding(null)}
      />
    </div>
  );
}
