import { MoreHorizontal } from "lucide-react";
import Link from "next/link";
import type { ReactNode } from "react";
import { cn, formatCurrency, formatDate, formatDocument, formatPhone } from "@/shared/format";
import type { AssetConfig, Customer } from "@/shared/records";
import { routes } from "@/shared/routes";
import { Avatar, Button, CUT_CELL_TEXT, type DataTableColumn } from "@/ui";
import { CUSTOMER_TEXTS as T } from "../texts";

const dash = (value: ReactNode) => value || T.none;

function CustomerCell({ customer }: { customer: Customer }) {
  return (
    <div className="flex items-center gap-3">
      <Avatar name={customer.name} size="sm" />
      <div className="min-w-0">
        <Link href={routes.customers.detail(customer.id)} className={cn(CUT_CELL_TEXT, "font-medium hover:underline")} title={customer.name}>
          {customer.name}
        </Link>
        <p className="text-xs text-muted-fg">{customer.type === "PF" ? T.chipPF : T.chipPJ}</p>
        {customer.archivedAt && (
          <p className="text-xs text-muted-fg">
            {T.archivedAtPrefix + formatDate(customer.archivedAt)}
            {customer.archivedBy && T.archivedByPrefix + customer.archivedBy}
          </p>
        )}
      </div>
    </div>
  );
}

export interface CustomerColumnOptions {
  assetConfig: AssetConfig | null;
  archivedList: boolean;
  restoringId: string | null;
  onRestore: (customer: Customer) => void;
}

export function customerColumns({ assetConfig, archivedList, restoringId, onRestore }: CustomerColumnOptions): DataTableColumn<Customer>[] {
  const columns: (DataTableColumn<Customer> | null)[] = [
    { key: "name", label: T.columnCustomer, render: (c) => <CustomerCell customer={c} /> },
    { key: "document", label: T.columnDocument, render: (c) => dash(formatDocument(c.document, c.type)) },
    assetConfig && {
      key: "assets",
      label: assetConfig.nounPlural,
      render: (c) =>
        c.assets && c.assets.length > 0 ? (
          <ul className="space-y-0.5 text-xs">
            {c.assets.map((asset) => (
              <li key={asset.id}>
                {asset.identifier && <span className="font-mono">{asset.identifier} </span>}
                {asset.description}
              </li>
            ))}
          </ul>
        ) : (
          T.none
        ),
    },
    {
      key: "contact",
      label: T.columnContact,
      render: (c) => (
        <div>
          <p>{c.phone ? formatPhone(c.phone) : T.none}</p>
          <p className="text-xs text-muted-fg">{dash(c.email)}</p>
        </div>
      ),
    },
    { key: "city", label: T.columnCity, render: (c) => (c.address?.city || T.none) + (c.address?.state ? "/" + c.address.state : "") },
    { key: "purchases", label: T.columnPurchases, align: "right", render: (c) => c.purchases },
    { key: "totalSpent", label: T.columnTotalSpent, align: "right", render: (c) => formatCurrency(c.totalSpent) },
    { key: "lastPurchase", label: T.columnLastPurchase, render: (c) => (c.lastPurchase ? formatDate(c.lastPurchase) : T.none) },
    {
      key: "actions",
      label: "",
      align: "right",
      render: (c) =>
        archivedList ? (
          <Button size="sm" variant="secondary" disabled={restoringId === c.id} onClick={() => onRestore(c)}>
            {T.restore}
          </Button>
        ) : (
          <Link href={routes.customers.detail(c.id)} aria-label={T.openCustomer} className="inline-flex p-1 text-muted-fg hover:text-foreground">
            <MoreHorizontal className="size-4" />
          </Link>
        ),
    },
  ];
  return columns.filter((column): column is DataTableColumn<Customer> => Boolean(column));
}
