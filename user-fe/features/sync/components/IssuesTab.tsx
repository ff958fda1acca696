"use client";

import Link from "next/link";
import { useCallback, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { formatCurrency, formatDateOnly, formatDateTime } from "@/shared/format";
import { routes } from "@/shared/routes";
import { Button, DataTable, FilterChips, Pagination, usePagedQuery, type DataTableColumn } from "@/ui";
import { syncApi, type SyncIssue } from "../api";
import { issueWarning } from "../rules";
import { ISSUE_FILTER, ISSUES_PER_PAGE, SYNC_TEXTS } from "../texts";
import { ToneText } from "./ToneText";

export interface IssuesTabProps {
  filter: string;
  page: number;
  onFilterChange: (filter: string) => void;
  onPageChange: (page: number) => void;
}

function SaleCell({ issue }: { issue: SyncIssue }) {
  if (!issue.saleId) return <>-</>;
  return (
    <Link href={routes.sales.detail(issue.saleId)} className="text-primary hover:underline">
      {issue.saleTotal === null ? SYNC_TEXTS.seeSale : formatCurrency(issue.saleTotal)}
    </Link>
  );
}

function WarningCell({ issue }: { issue: SyncIssue }) {
  const { tone, text } = issueWarning(issue);
  return (
    <div>
      <ToneText tone={tone}>{text}</ToneText>
      {issue.postedOn && <p className="text-xs text-muted">{SYNC_TEXTS.cashPostedOn(formatDateOnly(issue.postedOn))}</p>}
    </div>
  );
}

// What the server let in from offline sales but someone has to look at.
export function IssuesTab({ filter, page, onFilterChange, onPageChange }: IssuesTabProps) {
  const resolved = filter === ISSUE_FILTER.resolved;
  const fetchIssues = useCallback((query: { resolved: boolean; page: number; perPage: number }) => syncApi.issues(query), []);
  const { rows, total, loading, error, refetch } = usePagedQuery(fetchIssues, { resolved }, { page, perPage: ISSUES_PER_PAGE });
  const [busy, setBusy] = useState<string | null>(null);
  const [notice, setNotice] = useState<{ tone: "authorized" | "rejected"; text: string } | null>(null);

  const resolve = async (issue: SyncIssue) => {
    setBusy(issue.id);
    setNotice(null);
    try {
      await syncApi.resolveIssue(issue.id);
      setNotice({ tone: "authorized", text: SYNC_TEXTS.markedResolved });
      refetch();
    } catch (failure) {
      setNotice({ tone: "rejected", text: apiErrorMessage(failure, SYNC_TEXTS.markResolvedFailed) });
    } finally {
      setBusy(null);
    }
  };

  const columns: DataTableColumn<SyncIssue>[] = [
    { key: "when", label: SYNC_TEXTS.columnWhen, render: (issue) => formatDateTime(issue.occurredAt) },
    {
      key: "computer",
      label: SYNC_TEXTS.columnComputer,
      render: (issue) => (
        <div>
          <p>{issue.deviceName ?? "-"}</p>
          {issue.operatorName && <p className="text-xs text-muted">{issue.operatorName}</p>}
        </div>
      ),
    },
    { key: "sale", label: SYNC_TEXTS.columnSale, render: (issue) => <SaleCell issue={issue} /> },
    { key: "warning", label: SYNC_TEXTS.columnWarning, render: (issue) => <WarningCell issue={issue} /> },
    {
      key: "resolution",
      label: "",
      align: "right",
      render: (issue) =>
        issue.resolvedAt ? (
          <span className="text-sm text-muted">
            {SYNC_TEXTS.resolved}
            {issue.resolvedByName ? SYNC_TEXTS.resolvedBy(issue.resolvedByName) : ""}
          </span>
        ) : (
          <Button size="sm" variant="secondary" disabled={busy === issue.id} onClick={() => void resolve(issue)}>
            {SYNC_TEXTS.markResolved}
          </Button>
        ),
    },
  ];

  const chips = [
    { label: SYNC_TEXTS.chipOpen, active: !resolved },
    { label: SYNC_TEXTS.chipResolved, active: resolved },
  ];

  return (
    <div className="space-y-4">
      <p className="text-sm text-muted">{SYNC_TEXTS.issuesIntro}</p>
      <FilterChips chips={chips} onSelect={(label) => onFilterChange(label === SYNC_TEXTS.chipResolved ? ISSUE_FILTER.resolved : ISSUE_FILTER.open)} />
      {notice && (
        <p role="status">
          <ToneText tone={notice.tone}>{notice.text}</ToneText>
        </p>
      )}
      <DataTable
        columns={columns}
        rows={rows}
        getRowKey={(issue) => issue.id}
        loading={loading}
        error={error}
        emptyMessage={resolved ? SYNC_TEXTS.noResolvedIssues : SYNC_TEXTS.noOpenIssues}
      />
      <Pagination current={page} total={total} perPage={ISSUES_PER_PAGE} onPageChange={onPageChange} />
    </div>
  );
}
