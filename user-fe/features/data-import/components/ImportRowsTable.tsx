"use client";

import { useState } from "react";
import { Badge, Button, DataTable, FilterChips, type DataTableColumn } from "@/ui";
import type { ImportRowMessage, ImportRowResult } from "../records";
import { moreRows, ROWS_PAGE, rowsOfFilter, type RowFilter } from "../rules";
import { IMPORT_ACTION_BADGES, IMPORT_TEXTS as T } from "../texts";

const FILTERS: readonly { filter: RowFilter; label: string }[] = [
  { filter: "all", label: T.chipAll },
  { filter: "errors", label: T.chipErrors },
  { filter: "warnings", label: T.chipWarnings },
];

const messageTone = (message: ImportRowMessage) =>
  message.level === "error" ? "text-status-rejected" : message.level === "warning" ? "text-status-pending" : "text-muted";

const COLUMNS: readonly DataTableColumn<ImportRowResult>[] = [
  { key: "line", label: T.columns.line, className: "tabular-nums" },
  {
    key: "action",
    label: T.columns.action,
    render: (row) => <Badge variant={IMPORT_ACTION_BADGES[row.action].variant}>{IMPORT_ACTION_BADGES[row.action].label}</Badge>,
  },
  {
    key: "label",
    label: T.columns.record,
    render: (row) => (
      <div>
        <div>{row.label}</div>
        {row.key !== "" && <div className="text-xs text-muted">{row.key}</div>}
      </div>
    ),
  },
  {
    key: "messages",
    label: T.columns.notes,
    render: (row) => (
      <ul className="space-y-0.5 text-sm">
        {row.messages.map((message, index) => (
          <li key={index} className={messageTone(message)}>
            {message.text}
          </li>
        ))}
      </ul>
    ),
  },
];

// Up to 5,000 rows: the filter's first 200 are drawn, and 200 more per click.
export function ImportRowsTable({ rows, initialFilter = "all" }: { rows: readonly ImportRowResult[]; initialFilter?: RowFilter }) {
  const [filter, setFilter] = useState<RowFilter>(initialFilter);
  const [shown, setShown] = useState(ROWS_PAGE);
  const filtered = rowsOfFilter(rows, filter);
  const more = moreRows(filtered.length, shown);
  const chips = FILTERS.map((chip) => {
    const count = rowsOfFilter(rows, chip.filter).length;
    return { label: chip.label, count, active: chip.filter === filter, danger: chip.filter === "errors" && count > 0 };
  });
  return (
    <div className="space-y-3">
      <FilterChips
        chips={chips}
        onSelect={(label) => {
          setFilter(FILTERS.find((chip) => chip.label === label)?.filter ?? "all");
          setShown(ROWS_PAGE);
        }}
      />
      <DataTable columns={COLUMNS} rows={filtered.slice(0, shown)} getRowKey={(row) => row.line} emptyMessage={T.emptyFilter} />
      {more && (
        <Button variant="outline" onClick={() => setShown((count) => count + ROWS_PAGE)}>
          {T.showMore(more.next, more.rest)}
        </Button>
      )}
    </div>
  );
}
