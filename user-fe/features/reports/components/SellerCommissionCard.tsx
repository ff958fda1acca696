"use client";

import { formatCurrency, formatDateOnly, formatDateTime } from "@/shared/format";
import { Button, Card, CardContent, CardHeader, CardTitle, DataTable, LoadErrorAlert, LoadingState, StatusBadge, type DataTableColumn } from "@/ui";
import type { CommissionReportLine } from "../commissions-api";
import { useCommissionReport } from "../hooks/useCommissionReport";
import { COMMISSION_TEXTS as T } from "../texts";

const rate = new Intl.NumberFormat("pt-BR", { maximumFractionDigits: 2 });

const columns: DataTableColumn<CommissionReportLine>[] = [
  { key: "date", label: T.date, render: (line) => formatDateTime(line.date) },
  {
    key: "sale",
    label: T.sale,
    render: (line) => (line.nfceNumber !== null ? T.nfce(line.nfceNumber) : T.noNfce) + (line.customerName ? ` · ${line.customerName}` : ""),
  },
  { key: "total", label: T.base, align: "right", render: (line) => formatCurrency(line.total) },
  { key: "commissionPercent", label: T.percent, align: "right", render: (line) => (line.commissionPercent === null ? "-" : `${rate.format(line.commissionPercent)}%`) },
  { key: "commissionAmount", label: T.commission, align: "right", render: (line) => formatCurrency(line.commissionAmount) },
  { key: "status", label: T.status, render: (line) => <StatusBadge status={line.status} /> },
];

export interface SellerCommissionCardProps {
  seller: { id: string; name: string | null };
  from: string;
  to: string;
  reload: number;
  onClose: () => void;
}

export function SellerCommissionCard({ seller, from, to, reload, onClose }: SellerCommissionCardProps) {
  const load = useCommissionReport(from, to, reload, T.linesLoadFailed, seller.id);
  const report = load.kind === "shown" ? load.report : null;
  return (
    <Card>
      <CardHeader className="flex flex-row items-center justify-between gap-3">
        <CardTitle>{T.sellerCardTitle(seller.name)}</CardTitle>
        <Button variant="secondary" size="sm" onClick={onClose}>
          {T.close}
        </Button>
      </CardHeader>
      <CardContent className="space-y-4">
        {load.kind === "loading" && <LoadingState label={T.linesLoadingLabel} />}
        {load.kind === "failed" && <LoadErrorAlert message={load.message} />}
        {report && <DataTable columns={columns} rows={report.lines ?? []} getRowKey={(line) => line.saleId} emptyMessage={T.noLines} />}
        {report && (report.payments ?? []).length > 0 && (
          <div className="space-y-1 text-sm">
            <p className="font-medium">{T.paymentsTitle}</p>
            <ul>
              {report.payments!.map((payment) => (
                <li key={payment.id} className="flex justify-between gap-3">
                  <span>{formatDateOnly(payment.paidAt)}</span>
                  <span>{formatCurrency(payment.amount)}</span>
                </li>
              ))}
            </ul>
          </div>
        )}
      </CardContent>
    </Card>
  );
}
