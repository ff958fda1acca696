import Link from "next/link";
import { formatCurrency, formatDate } from "@/shared/format";
import { routes } from "@/shared/routes";
import { StatusBadge, type DataTableColumn } from "@/ui";
import type { ServiceOrder } from "../records";
import { SERVICE_ORDER_TEXTS as T } from "../texts";

function AssetCell({ asset }: { asset: ServiceOrder["asset"] }) {
  if (!asset) return <span className="text-muted-fg">{T.assetMissing}</span>;
  return (
    <span>
      {asset.identifier && <span className="font-mono">{asset.identifier} </span>}
      {asset.description}
    </span>
  );
}

export const serviceOrderColumns: DataTableColumn<ServiceOrder>[] = [
  { key: "number", label: T.colNumber, render: (order) => <span className="font-medium">{order.number}</span> },
  { key: "openedAt", label: T.colOpenedAt, render: (order) => formatDate(order.openedAt) },
  { key: "customer", label: T.colCustomer, render: (order) => order.customer?.name ?? T.noCustomer },
  { key: "asset", label: T.colAsset, render: (order) => <AssetCell asset={order.asset} /> },
  { key: "total", label: T.colRealised, align: "right", render: (order) => formatCurrency(order.total) },
  { key: "status", label: T.colStatus, render: (order) => <StatusBadge status={order.status} /> },
  {
    key: "link",
    label: "",
    align: "right",
    render: (order) => (
      <Link href={routes.serviceOrders.detail(order.id)} aria-label={T.seeDetailOf(order.number)} className="text-sm font-medium text-primary hover:underline">
        {T.seeDetail}
      </Link>
    ),
  },
];
