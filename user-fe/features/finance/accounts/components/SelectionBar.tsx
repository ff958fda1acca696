"use client";

import type { ReactNode } from "react";
import { Button } from "@/ui";
import { ACCOUNTS_TEXTS as T } from "../texts";

export interface SelectionBarProps {
  count: number;
  sumText: string;
  // With billing: how many of the selected rows have a slip that is not cancelled.
  issuedCount: number | null;
  busy: boolean;
  error: string | null;
  reportRunning: boolean;
  onReport: () => void;
  onClear: () => void;
  children?: ReactNode;
}

export function SelectionBar({ count, sumText, issuedCount, busy, error, reportRunning, onReport, onClear, children }: SelectionBarProps) {
  return (
    <section aria-label={T.selectionLabel} className="flex flex-col gap-2 rounded-lg border border-primary/40 bg-primary-soft/40 p-3">
      <div className="flex flex-wrap items-center justify-between gap-2">
        <div>
          <div className="font-medium">{T.selectedCount(count)}</div>
          <div className="text-sm text-muted-fg">{T.selectedSum + sumText}</div>
          {issuedCount !== null && issuedCount < count && <div className="text-sm text-muted-fg">{issuedCount === 0 ? T.noneIssued : T.someIssued(issuedCount)}</div>}
        </div>
        <div className="flex flex-wrap gap-2">
          {children}
          <Button variant="outline" size="sm" disabled={busy} aria-busy={reportRunning} onClick={onReport}>
            {T.report}
          </Button>
          <Button variant="ghost" size="sm" onClick={onClear}>
            {T.clear}
          </Button>
        </div>
      </div>
      {error && (
        <p role="alert" className="text-sm text-status-rejected">
          {error}
        </p>
      )}
    </section>
  );
}
