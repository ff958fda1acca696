"use client";

import { useRef, useState } from "react";
import { cn, formatCurrency, shopMonthStart, shopToday } from "@/shared/format";
import { routes } from "@/shared/routes";
import { useToast } from "@/shared/store-context";
import { Button, Card, CardContent, CardHeader, CardTitle, DataTable, Input, Label, LoadErrorAlert, LoadingState, useUrlFilters, type DataTableColumn } from "@/ui";
import { newCommissionKey, outcomeUnknown, paymentFingerprint } from "../commission-rules";
import { commissionsApi, type CommissionMeasures, type CommissionPayment, type CommissionRow } from "../commissions-api";
import { useCommissionReport } from "../hooks/useCommissionReport";
import { COMMISSION_TEXTS as T } from "../texts";
import { PayCommissionDialog } from "./PayCommissionDialog";
import { SellerCommissionCard } from "./SellerCommissionCard";

const balanceCell = (balance: number) => <span className={cn("font-semibold", balance < 0 && "text-status-rejected")}>{formatCurrency(balance)}</span>;

function measureCells(m: CommissionMeasures) {
  return [
    String(m.sales),
    formatCurrency(m.base),
    <span key="c" className="font-semibold">{formatCurrency(m.commission)}</span>,
    <span key="a" className="text-muted">{formatCurrency(m.awaiting)}</span>,
    <span key="r" className="text-muted">{formatCurrency(m.reversed)}</span>,
    formatCurrency(m.paid),
    balanceCell(m.balance),
  ];
}

const MEASURE_LABELS = [T.sales, T.base, T.commission, T.awaiting, T.reversed, T.paid, T.balance];

export function ComissoesTab() {
  const toast = useToast();
  const [defaults] = useState(() => ({ from: shopMonthStart(), to: shopToday() }));
  const { filters, setFilter } = useUrlFilters(routes.reports.comissoes, defaults);
  const [reload, setReload] = useState(0);
  const [selected, setSelected] = useState<{ id: string; name: string | null } | null>(null);
  const [paying, setPaying] = useState<CommissionRow | null>(null);
  // The key of a payment whose outcome is unknown, kept for that same payment across a closed
  // and reopened dialog, so sending it again books it once.
  const pendingKey = useRef<{ fingerprint: string; key: string } | null>(null);
  const load = useCommissionReport(filters.from, filters.to, reload, T.loadFailed);
  const report = load.kind === "shown" ? load.report : null;

  const pay = async (payment: CommissionPayment) => {
    const fingerprint = paymentFingerprint(payment);
    if (pendingKey.current?.fingerprint !== fingerprint) pendingKey.current = { fingerprint, key: newCommissionKey() };
    try {
      await commissionsApi.payCommission(payment, pendingKey.current.key);
    } catch (error) {
      if (!outcomeUnknown(error)) pendingKey.current = null;
      // Whatever happened, the balance on screen may be stale: read it again.
      else setReload((count) => count + 1);
      throw error;
    }
    pendingKey.current = null;
    setPaying(null);
    toast(T.paidNotice(paying?.sellerName ?? "", formatCurrency(payment.amount)));
    setReload((count) => count + 1);
  };

  const columns: DataTableColumn<CommissionRow>[] = [
    {
      key: "seller",
      label: T.seller,
      render: (row) => (
        <button type="button" className="text-primary underline-offset-2 hover:underline" onClick={() => setSelected({ id: row.sellerUserId, name: row.sellerName })}>
          {row.sellerName}
        </button>
      ),
    },
    ...MEASURE_LABELS.map((label, index) => ({ key: "m" + index, label, align: "right" as const, render: (row: CommissionRow) => measureCells(row)[index] })),
    {
      key: "pay",
      label: "",
      align: "right",
      render: (row) =>
        row.balance > 0 ? (
          <Button size="sm" aria-label={T.payLabel(row.sellerName)} onClick={() => setPaying(row)}>
            {T.pay}
          </Button>
        ) : null,
    },
  ];
  const footer = report && (
    <tr className="font-semibold">
      <td className="px-3 py-2">{T.total}</td>
      {measureCells(report.totals).map((cell, index) => (
        <td key={index} className="px-3 py-2 text-right">
          {cell}
        </td>
      ))}
      <td />
    </tr>
  );

  return (
    <div className="space-y-6">
      <div className="space-y-2">
        <div className="flex flex-wrap items-end gap-3">
          <div className="space-y-1">
            <Label htmlFor="commission-from">{T.fromLabel}</Label>
            <Input
              id="commission-from"
              type="date"
              className="w-44"
              value={filters.from}
              max={filters.to || undefined}
              onChange={(event) => (filters.to === "" || event.target.value <= filters.to) && setFilter({ from: event.target.value })}
            />
          </div>
          <div className="space-y-1">
            <Label htmlFor="commission-to">{T.toLabel}</Label>
            <Input
              id="commission-to"
              type="date"
              className="w-44"
              value={filters.to}
              min={filters.from || undefined}
              onChange={(event) => (event.target.value === "" || event.target.value >= filters.from) && setFilter({ to: event.target.value })}
            />
          </div>
        </div>
        <p className="text-sm text-muted">{T.rule}</p>
      </div>
      {load.kind === "loading" && <LoadingState label={T.loadingLabel} />}
      {load.kind === "failed" && <LoadErrorAlert message={load.message} />}
      {report && (
        <Card>
          <CardHeader>
            <CardTitle>{T.bySellerTitle}</CardTitle>
          </CardHeader>
          <CardContent>
            <DataTable columns={columns} rows={report.rows} getRowKey={(row) => row.sellerUserId} emptyMessage={T.noSellers} footer={report.rows.length > 0 ? footer : undefined} />
          </CardContent>
        </Card>
      )}
      {selected && (
        <SellerCommissionCard
          seller={{ id: selected.id, name: report?.rows.find((row) => row.sellerUserId === selected.id)?.sellerName ?? selected.name }}
          from={filters.from}
          to={filters.to}
          reload={reload}
          onClose={() => setSelected(null)}
        />
      )}
      {paying && (
        <PayCommissionDialog
          seller={{ id: paying.sellerUserId, name: paying.sellerName, balance: paying.balance }}
          onPay={pay}
          onClose={() => setPaying(null)}
        />
      )}
    </div>
  );
}
