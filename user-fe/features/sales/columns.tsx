import Link from "next/link";
import type { ReactNode } from "react";
import { formatCurrency, formatDateTime } from "@/shared/format";
import { formatNfceNumber, paymentMethodLabel } from "@/shared/sales";
import { SALE_STATUS_LABELS, SALE_TEXTS, saleDetailHref } from "./texts";
import type { Sale, SaleStatus } from "./types";

export interface SaleColumn {
  key: string;
  label: string;
  align?: "right";
  render: (sale: Sale) => ReactNode;
}

// A plain badge until the shared kit's StatusBadge lands; the data-status attribute carries the value.
export function SaleStatusBadge({ status }: { status: SaleStatus }) {
  return (
    <span data-status={status} className="inline-flex rounded px-2 py-0.5 text-xs font-medium">
      {SALE_STATUS_LABELS[status] ?? status}
    </span>
  );
}

const saleNumber = (sale: Sale) => <span className="font-mono">#{sale.id}</span>;

export const saleColumns = {
  numberLink: { key: "id", label: SALE_TEXTS.numberLabel, render: (s) => <Link href={saleDetailHref(s.id)}>{saleNumber(s)}</Link> },
  numberPlain: { key: "id", label: SALE_TEXTS.numberLabel, render: saleNumber },
  date: { key: "date", label: SALE_TEXTS.dateLabel, render: (s) => formatDateTime(s.date) },
  customer: {
    key: "customerId",
    label: SALE_TEXTS.customerLabel,
    render: (s) => (s.customerId ? SALE_TEXTS.linkedCustomer : SALE_TEXTS.noCustomer),
  },
  total: { key: "total", label: SALE_TEXTS.totalLabel, align: "right", render: (s) => formatCurrency(s.total) },
  payment: { key: "paymentMethod", label: SALE_TEXTS.paymentLabel, render: (s) => paymentMethodLabel(s.paymentMethod) },
  operator: { key: "operator", label: SALE_TEXTS.operatorLabel, render: (s) => s.operator || SALE_TEXTS.noOperator },
  status: { key: "status", label: SALE_TEXTS.statusLabel, render: (s) => <SaleStatusBadge status={s.status} /> },
  nfce: {
    key: "nfceNumber",
    label: SALE_TEXTS.nfceLabel,
    render: (s) => (
      <span className="inline-flex items-center gap-2">
        {s.nfceNumber !== null && <span className="font-mono">{formatNfceNumber(s.nfceNumber)}</span>}
        <SaleStatusBadge status={s.status} />
      </span>
    ),
  },
  detailIcon: {
    key: "actions",
    label: "",
    align: "right",
    render: (s) => (
      <Link href={saleDetailHref(s.id)} aria-label={SALE_TEXTS.detailIconLabel}>
        ›
      </Link>
    ),
  },
  detailText: { key: "id", label: "", align: "right", render: (s) => <Link href={saleDetailHref(s.id)}>{SALE_TEXTS.detailLink}</Link> },
} satisfies Record<string, SaleColumn>;
