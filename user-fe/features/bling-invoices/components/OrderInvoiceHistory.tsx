"use client";

import { useCallback, useMemo, useState } from "react";
import { formatCurrency, formatDateTime } from "@/shared/format";
import { routes } from "@/shared/routes";
import { Button, Card, CardContent, CardHeader, CardTitle, DataTable, Input, Label, Pagination, Select, usePagedQuery, useUrlFilters, type DataTableColumn } from "@/ui";
import { blingInvoicesApi, type OrderInvoice } from "../api";
import { formatPercentValue } from "../format";
import { BLING_INVOICE_STATUS_LABELS, describeOrderInvoiceStatus } from "../rules";
import { ORDER_INVOICE_TEXTS as T } from "../texts";

const HISTORY_PER_PAGE = 10;
const HISTORY_DEBOUNCE_MS = 200;
const DEFAULTS = { orderNumber: "", status: "" };
const STATUS_OPTIONS = [{ value: "", label: T.all }, ...Object.entries(BLING_INVOICE_STATUS_LABELS).map(([value, label]) => ({ value, label }))];

export interface OrderInvoiceHistoryProps {
  // Grows after every emission the page made or changed, so the list is read again.
  reloadCount: number;
  busy: boolean;
  onOpen: (invoice: OrderInvoice) => void;
}

export function OrderInvoiceHistory({ reloadCount, busy, onOpen }: OrderInvoiceHistoryProps) {
  const { filters, page, setFilter, setPage } = useUrlFilters(routes.financeiro.emitirNfPedido, DEFAULTS);
  const [orderText, setOrderText] = useState(filters.orderNumber);
  const query = { orderNumber: filters.orderNumber.trim() || undefined, status: filters.status === "" ? undefined : Number(filters.status), reloadCount };
  const fetcher = useCallback(
    ({ reloadCount: _, ...rest }: typeof query & { page: number; perPage: number }) => blingInvoicesApi.listOrderInvoices(rest),
    [],
  );
  const list = usePagedQuery(fetcher, query, { page, perPage: HISTORY_PER_PAGE, debounceMs: HISTORY_DEBOUNCE_MS });

  const columns = useMemo<DataTableColumn<OrderInvoice>[]>(
    () => [
      { key: "order", label: T.colOrder, render: (row) => row.orderNumber },
      { key: "discount", label: T.colDiscount, render: (row) => T.percent(formatPercentValue(row.snapshot.discountPercent)) },
      { key: "nfe", label: T.colNfe, render: (row) => row.document?.number ?? T.dash },
      { key: "status", label: T.colStatus, render: (row) => describeOrderInvoiceStatus(row) },
      { key: "total", label: T.colTotal, align: "right", render: (row) => (row.document ? formatCurrency(row.document.total) : T.dash) },
      {
        key: "who",
        label: T.colWho,
        render: (row) => (
          <div>
            <div>{row.createdByName}</div>
            <div className="text-xs text-muted">{formatDateTime(row.createdAt)}</div>
          </div>
        ),
      },
      {
        key: "open",
        label: "",
        render: (row) => (
          <Button type="button" size="sm" variant="secondary" disabled={busy} onClick={() => onOpen(row)}>
            {T.open}
          </Button>
        ),
      },
    ],
    [busy, onOpen],
  );

  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.history}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-3">
        <div className="flex flex-wrap gap-3">
          <div className="space-y-1">
            <Label htmlFor="oi-filter-order">{T.filterOrder}</Label>
            <Input
              id="oi-filter-order"
              inputMode="numeric"
              value={orderText}
              onChange={(event) => {
                const digits = event.target.value.replace(/\D/g, "");
                setOrderText(digits);
                setFilter({ orderNumber: digits });
              }}
            />
          </div>
          <div className="space-y-1">
            <Label htmlFor="oi-filter-status">{T.filterStatus}</Label>
            <Select id="oi-filter-status" options={STATUS_OPTIONS} value={filters.status} onChange={(event) => setFilter({ status: event.target.value })} />
          </div>
        </div>
        <DataTable
          columns={columns}
          rows={list.rows}
          getRowKey={(row) => row.id}
          loading={list.loading}
          error={list.error}
          errorMessage={T.historyFailed}
          emptyMessage={T.historyEmpty}
          renderCard={(row) => (
            <div className="space-y-1 text-sm">
              <div className="font-medium">{T.cardTitle(row.orderNumber, formatPercentValue(row.snapshot.discountPercent))}</div>
              <div>{`${describeOrderInvoiceStatus(row)} · ${row.document ? formatCurrency(row.document.total) : T.awaiting}`}</div>
              <div className="text-xs text-muted">{`${row.createdByName} · ${formatDateTime(row.createdAt)}`}</div>
              <Button type="button" size="sm" variant="secondary" disabled={busy} onClick={() => onOpen(row)}>
                {T.open}
              </Button>
            </div>
          )}
        />
        <Pagination current={page} total={list.total} perPage={HISTORY_PER_PAGE} onPageChange={setPage} />
      </CardContent>
    </Card>
  );
}
