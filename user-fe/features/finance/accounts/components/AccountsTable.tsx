"use client";

import { Trash2 } from "lucide-react";
import type { BoletoCharge } from "@/features/billing";
import { cn, formatCurrency, formatDateOnly } from "@/shared/format";
import { Button, DataTable, StatusBadge, type DataTableColumn, type RowKey } from "@/ui";
import type { FinanceInstallment } from "../../records";
import { RowBoletoAction } from "../../boletos/components/RowBoletoAction";
import { CANCELLED_CHIP, installmentLabel, openSumCents, OVERDUE_CHIP, rowDate, rowStatus, rowValue, signedAmount, slipCancelled } from "../rules";
import { ACCOUNTS_TEXTS as T } from "../texts";

interface RowActions {
  onParty: (row: FinanceInstallment) => void;
  onBoleto?: (row: FinanceInstallment) => void;
  onSettle?: (row: FinanceInstallment) => void;
  onReverse?: (row: FinanceInstallment) => void;
  onRemove?: (row: FinanceInstallment) => void;
}

export interface AccountsTableProps extends RowActions {
  rows: readonly FinanceInstallment[];
  chip: string;
  loading: boolean;
  error: boolean;
  charges: ReadonlyMap<string, BoletoCharge>;
  chargesLoaded: boolean;
  selected: ReadonlySet<RowKey>;
  onSelect: (selected: Set<RowKey>) => void;
}

function Party({ row, onParty }: { row: FinanceInstallment; onParty: RowActions["onParty"] }) {
  if (!row.partyName) return null;
  if (!row.partyId) return <span className="line-clamp-1 text-muted-fg wrap-anywhere" title={row.partyName}>{row.partyName}</span>;
  return (
    <button type="button" title={T.showOnly(row.partyName)} className="line-clamp-1 cursor-pointer text-left text-muted-fg underline-offset-2 wrap-anywhere hover:underline" onClick={() => onParty(row)}>
      {row.partyName}
    </button>
  );
}

function Status({ row, charge }: { row: FinanceInstallment; charge: BoletoCharge | undefined }) {
  const status = rowStatus(row);
  return (
    <span className="inline-flex flex-wrap items-center gap-1">
      {"badge" in status ? <StatusBadge status={status.badge} /> : <span className="text-sm text-status-pending">{status.text}</span>}
      {slipCancelled(row, charge) && <StatusBadge status="boleto_cancelado" />}
    </span>
  );
}

function Value({ row }: { row: FinanceInstallment }) {
  const { cents, lateBase } = rowValue(row);
  return (
    <span className="inline-flex flex-col items-end">
      <span className={cn("font-medium tabular-nums", cents < 0 && "text-status-rejected")}>{signedAmount(cents)}</span>
      {lateBase !== null && <span className="text-xs text-muted-fg">{T.lateCharges(formatCurrency(lateBase / 100))}</span>}
    </span>
  );
}

function Actions({ row, charges, chargesLoaded, ...actions }: { row: FinanceInstallment; charges: ReadonlyMap<string, BoletoCharge>; chargesLoaded: boolean } & RowActions) {
  const open = row.status !== "settled" && row.status !== "cancelled";
  return (
    <span className="inline-flex flex-wrap items-center justify-end gap-2">
      {actions.onBoleto && <RowBoletoAction row={row} charge={charges.get(row.id) ?? null} loaded={chargesLoaded} onOpen={() => actions.onBoleto!(row)} />}
      {actions.onReverse && row.paidAmount > 0 && (
        <Button variant="ghost" size="sm" onClick={() => actions.onReverse!(row)}>
          {T.undoSettlement}
        </Button>
      )}
      {actions.onSettle && open && (
        <Button variant="outline" size="sm" onClick={() => actions.onSettle!(row)}>
          {row.direction === "receivable" ? T.registerReceipt : T.registerPayment}
        </Button>
      )}
      {actions.onRemove && row.status !== "cancelled" && (
        <Button variant="ghost" size="icon" aria-label={T.remove} title={T.remove} onClick={() => actions.onRemove!(row)}>
          <Trash2 className="size-4" aria-hidden />
        </Button>
      )}
    </span>
  );
}

// A row whose boleto was cancelled reads as faded through its tint and greyer text; fading it by
// opacity would take its badges and amounts below a readable contrast.
export const FADED_ROW_CLASS = "bg-surface-2 text-muted-fg";

const emptyMessage = (chip: string) => (chip === OVERDUE_CHIP ? T.emptyOverdue : chip === CANCELLED_CHIP ? T.emptyCancelled : T.empty);

// The page's instalments: one row each in the table, a card each on small screens, and the
// sum still open on the page below them.
export function AccountsTable({ rows, chip, loading, error, charges, chargesLoaded, selected, onSelect, ...actions }: AccountsTableProps) {
  const columns: DataTableColumn<FinanceInstallment>[] = [
    {
      key: "entry",
      label: T.columnEntry,
      render: (row) => (
        <span className="flex min-w-40 flex-col">
          {/* A long description, even one word of it, takes at most two lines; the whole text is in the tooltip. */}
          <span className="line-clamp-2 font-medium wrap-anywhere" title={row.description}>
            {row.description}
          </span>
          {installmentLabel(row) && <span className="text-xs text-muted-fg">{installmentLabel(row)}</span>}
          {row.status === "cancelled" && row.cancelReason && <span className="text-xs text-muted-fg">{T.cancelledReason(row.cancelReason)}</span>}
          <Party row={row} onParty={actions.onParty} />
        </span>
      ),
    },
    {
      key: "date",
      label: T.columnDate,
      render: (row) => {
        const { word, date } = rowDate(row);
        return <span className="whitespace-nowrap">{word + " " + formatDateOnly(date)}</span>;
      },
    },
    { key: "status", label: T.columnStatus, render: (row) => <Status row={row} charge={charges.get(row.id)} /> },
    { key: "value", label: T.columnValue, align: "right", render: (row) => <Value row={row} /> },
    { key: "actions", label: <span className="sr-only">{T.columnActions}</span>, align: "right", render: (row) => <Actions row={row} charges={charges} chargesLoaded={chargesLoaded} {...actions} /> },
  ];
  const sum = openSumCents(rows);
  const footerText = (
    <>
      <span className="text-muted-fg">{T.footer}</span> <span className="font-semibold tabular-nums">{signedAmount(sum)}</span>
    </>
  );

  function Card(row: FinanceInstallment) {
    const { word, date } = rowDate(row);
    const settleable = row.status !== "settled" && row.status !== "cancelled" && actions.onSettle;
    const parts = [installmentLabel(row), row.partyName, word + " " + formatDateOnly(date)].filter(Boolean);
    return (
      <div className="rounded-lg border border-border p-3">
        <button type="button" disabled={!settleable} className="flex w-full cursor-pointer items-start justify-between gap-2 text-left disabled:cursor-default" onClick={() => settleable && actions.onSettle!(row)}>
          <span className="line-clamp-2 min-w-0 font-medium wrap-anywhere" title={row.description}>
            {row.description}
          </span>
          <Value row={row} />
        </button>
        <div className="mt-1 text-xs text-muted-fg wrap-anywhere">
          {parts.map((part) => part + " · ")}
          <Status row={row} charge={charges.get(row.id)} />
        </div>
        <div className="mt-2">
          <Actions row={row} charges={charges} chargesLoaded={chargesLoaded} {...actions} onSettle={undefined} />
        </div>
      </div>
    );
  }

  return (
    <DataTable
      columns={columns}
      rows={rows}
      getRowKey={(row) => row.id}
      loading={loading}
      error={error}
      emptyMessage={emptyMessage(chip)}
      rowClassName={(row) => (slipCancelled(row, charges.get(row.id)) ? FADED_ROW_CLASS : undefined)}
      selection={{ selected, onChange: onSelect, rowLabel: (row) => T.selectRow(row.description, installmentLabel(row)) }}
      renderCard={Card}
      footer={
        <tr>
          <td colSpan={columns.length + 1} className="px-4 py-3 text-right">
            {footerText}
          </td>
        </tr>
      }
      cardFooter={<div className="px-1 text-right text-sm">{footerText}</div>}
    />
  );
}
