import { TriangleAlert } from "lucide-react";
import Link from "next/link";
import { formatCurrency, formatDate } from "@/shared/format";
import { routes } from "@/shared/routes";
import type { DataTableColumn } from "@/ui";
import type { ServiceOrderMarginLine } from "../records";
import { MARGIN_TEXTS as T } from "../texts";

export const marginColumns: DataTableColumn<ServiceOrderMarginLine>[] = [
  {
    key: "number",
    label: T.colOrder,
    render: (line) => (
      <Link href={routes.serviceOrders.detail(line.id)} className="font-medium text-primary hover:underline">
        {T.orderNumber(line.number)}
      </Link>
    ),
  },
  { key: "deliveredAt", label: T.colDeliveredAt, render: (line) => formatDate(line.deliveredAt) },
  { key: "customerName", label: T.colCustomer, render: (line) => line.customerName ?? T.noCustomer },
  {
    key: "revenue",
    label: T.revenue,
    align: "right",
    render: (line) => (
      <div>
        {formatCurrency(line.revenue)}
        {!line.billed && <p className="text-xs text-muted">{T.notBilled}</p>}
      </div>
    ),
  },
  { key: "partsCost", label: T.partsCost, align: "right", render: (line) => formatCurrency(line.partsCost) },
  { key: "laborCost", label: T.laborCost, align: "right", render: (line) => formatCurrency(line.laborCost) },
  {
    key: "margin",
    label: T.margin,
    align: "right",
    render: (line) => (
      <div className="font-semibold">
        {formatCurrency(line.margin)}
        {line.unknownCostLines > 0 && (
          <p className="flex items-center justify-end gap-1 text-xs font-normal text-status-pending" title={T.unknownCostTip}>
            <TriangleAlert aria-hidden="true" className="size-3.5" />
            {T.unknownCost(line.unknownCostLines)}
          </p>
        )}
      </div>
    ),
  },
];
