import Link from "next/link";
import type { ReactNode } from "react";
import { formatCurrency, formatDateTime } from "@/shared/format";
import { routes } from "@/shared/routes";
import type { Sale } from "@/shared/records";
import { StatusBadge } from "@/ui";
import { formatNfceNumber } from "./nfce-format";
import { paymentMethodLabel } from "./payment-methods";
import { saleShortId } from "./sale-short-id";
import { SALE_TEXTS } from "./sale-texts";

export interface SaleColumn {
  key: string;
  label: string;
  align?: "right";
  render: (sale: Sale) => ReactNode;
}

// The short number the receipt prints; the whole id on hover.
const saleNumber = (sale: Sale) => (
  <span className="font-mono" title={sale.id}>
    #{saleShortId(sale.id)}
  </span>
);

export const saleColumns = {
  numberLink: { key: "id", label: SALE_TEXTS.numberLabel, render: (s) => <Link href={routes.sales.detail(s.id)}>{saleNumber(s)}</Link> },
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
  status: { key: "status", label: SALE_TEXTS.statusLabel, render: (s) => <StatusBadge status={s.status} /> },
  nfce: {
    key: "nfceNumber",
    label: SALE_TEXTS.nfceLabel,
    render: (s) => (
      <span className="inline-flex items-center gap-2">
        {s.nfceNumber !== null && <span className="font-mono">{formatNfceNumber(s.nfceNumber)}</span>}
        <StatusBadge status={s.status} />
      </span>
    ),
  },
  detailIcon: {
    key: "actions",
    label: "",
    align: "right",
    render: (s) => (
      <Link href={routes.sales.detail(s.id)} aria-label={SALE_TEXTS.detailIconLabel}>
        ›
      </Link>
    ),
  },
  detailText: { key: "id", label: "", align: "right", render: (s) => <Link href={routes.sales.detail(s.id)}>{SALE_TEXTS.detailLink}</Link> },
} satisfies Record<string, SaleColumn>;
