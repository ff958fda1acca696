"use client";

import type { ReactNode } from "react";
import { cn } from "@/shared/format";
import { UI_TEXTS } from "./texts";
import { useKitOnline } from "./connection";
import { useScreenWidth } from "./use-wide-screen";

export interface DataTableColumn<Row> {
  key: string;
  label: ReactNode;
  align?: "left" | "center" | "right";
  render?: (row: Row) => ReactNode;
  className?: string;
  // The header's name for screen readers when the column shows no label (default "Ações").
  hiddenLabel?: string;
}

export type RowKey = string | number;

interface DataTableSelection<Row> {
  selected: ReadonlySet<RowKey>;
  onChange: (selected: Set<RowKey>) => void;
  rowLabel: (row: Row) => string;
}

export interface DataTableProps<Row> {
  columns: readonly DataTableColumn<Row>[];
  rows: readonly Row[];
  getRowKey?: (row: Row, index: number) => RowKey;
  emptyMessage?: ReactNode;
  rowClassName?: (row: Row, index: number) => string | undefined;
  selection?: DataTableSelection<Row>;
  loading?: boolean;
  error?: boolean;
  errorMessage?: string;
  renderCard?: (row: Row, index: number) => ReactNode;
  footer?: ReactNode;
  cardFooter?: ReactNode;
  className?: string;
}

// A name in a cell wraps anywhere and is cut after two lines, whole in its tooltip: a long one
// must not push every column after it off the screen.
export const CUT_CELL_TEXT = "line-clamp-2 wrap-anywhere";

const ALIGN = { left: "text-left", center: "text-center", right: "text-right" } as const;

// A header without text leaves its column unnamed for a screen reader.
function isBlank(label: ReactNode): boolean {
  return label === null || label === undefined || label === false || (typeof label === "string" && label.trim() === "");
}

function cellText(row: unknown, key: string): string {
  const value = row !== null && typeof row === "object" ? (row as Record<string, unknown>)[key] : undefined;
  return value === null || value === undefined ? "" : String(value);
}

export function DataTable<Row>({
  columns,
  rows,
  getRowKey = (_row, index) => index,
  emptyMessage = UI_TEXTS.tableEmpty,
  rowClassName,
  selection,
  loading = false,
  error = false,
  errorMessage,
  renderCard,
  footer,
  cardFooter,
  className,
}: DataTableProps<Row>) {
  const online = useKitOnline();
  const width = useScreenWidth();
  const keys = rows.map((row, index) => getRowKey(row, index));
  const allSelected = selection !== undefined && keys.length > 0 && keys.every((key) => selection.selected.has(key));

  function toggleAll() {
    if (!selection) return;
    const next = new Set(selection.selected);
    for (const key of keys) {
      if (allSelected) next.delete(key);
      else next.add(key);
    }
    selection.onChange(next);
  }

  function toggleRow(key: RowKey) {
    if (!selection) return;
    const next = new Set(selection.selected);
    if (next.has(key)) next.delete(key);
    else next.add(key);
    selection.onChange(next);
  }

  // An error outranks loading (a retry in progress must not hide why the list is empty), and
  // loading outranks "nothing found".
  const status: ReactNode = error ? (
    <span role="alert" className="text-status-rejected">
      {online ? (errorMessage ?? UI_TEXTS.tableError) : UI_TEXTS.tableErrorOffline}
    </span>
  ) : loading ? (
    UI_TEXTS.loading
  ) : rows.length === 0 ? (
    emptyMessage
  ) : null;

  const columnCount = columns.length + (selection ? 1 : 0);
  const rowBox = (row: Row, key: RowKey) =>
    selection && (
      <input
        type="checkbox"
        aria-label={selection.rowLabel(row)}
        checked={selection.selected.has(key)}
        onChange={() => toggleRow(key)}
        className="size-4 cursor-pointer accent-[var(--primary)]"
      />
    );

  const table = (
    <div className={cn("thin-scrollbar overflow-x-auto", renderCard && "hidden md:block")}>
      <table className="w-full border-collapse text-sm">
        <thead>
          <tr className="border-b border-border">
            {selection && (
              <th scope="col" className="w-10 px-4 py-3 text-left">
                <input
                  type="checkbox"
                  aria-label={UI_TEXTS.selectAllOnPage}
                  checked={allSelected}
                  onChange={toggleAll}
                  disabled={rows.length === 0}
                  className="size-4 cursor-pointer accent-[var(--primary)]"
                />
              </th>
            )}
            {columns.map((column) => (
              <th
                key={column.key}
                scope="col"
                className={cn(
                  "whitespace-nowrap px-4 py-3 text-xs font-semibold uppercase tracking-wide text-muted",
                  ALIGN[column.align ?? "left"],
                  column.className,
                )}
              >
                {isBlank(column.label) ? <span className="sr-only">{column.hiddenLabel ?? UI_TEXTS.actionsColumn}</span> : column.label}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {status !== null ? (
            <tr>
              <td colSpan={columnCount} className="px-4 py-10 text-center text-muted">
                {status}
              </td>
            </tr>
          ) : (
            rows.map((row, index) => (
              <tr
                key={keys[index]}
                className={cn("border-b border-border last:border-b-0 hover:bg-surface-2", rowClassName?.(row, index))}
              >
                {selection && <td className="w-10 px-4 py-3">{rowBox(row, keys[index])}</td>}
                {columns.map((column) => (
                  <td key={column.key} className={cn("px-4 py-3", ALIGN[column.align ?? "left"], column.className)}>
                    {column.render ? column.render(row) : cellText(row, column.key)}
                  </td>
                ))}
              </tr>
            ))
          )}
        </tbody>
        {footer !== undefined && status === null && (
          <tfoot className="border-t-2 border-border-strong">{footer}</tfoot>
        )}
      </table>
    </div>
  );

  if (!renderCard) return <div className={className}>{table}</div>;
  // Only the layout the window shows is built: both would double the page's elements, and the
  // hidden one costs as much to create as the one seen.
  const cards = (
    <div className="flex flex-col gap-3 md:hidden">
      {status !== null ? (
        <div className="px-4 py-10 text-center text-sm text-muted">{status}</div>
      ) : (
        rows.map((row, index) => (
          <div key={keys[index]} className="flex items-start gap-3">
            {selection && <div className="pt-4">{rowBox(row, keys[index])}</div>}
            <div className="min-w-0 flex-1">{renderCard(row, index)}</div>
          </div>
        ))
      )}
      {status === null && cardFooter}
    </div>
  );
  return (
    <div className={className}>
      {width !== "narrow" && table}
      {width !== "wide" && cards}
    </div>
  );
}
