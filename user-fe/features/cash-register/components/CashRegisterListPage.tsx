"use client";

import Link from "next/link";
import { useRouter } from "next/navigation";
import { useCallback, useEffect, useState } from "react";
import { formatCurrency, formatDateOnly, formatDateTime } from "@/shared/format";
import type { CashSessionListItem, CashSessionStatus, CurrentCashRegister } from "@/shared/records";
import { useOfflineSync, type RegisterWriteResult } from "@/shared/offline";
import { Button, DataTable, FilterChips, PageHeader, Pagination, usePagedQuery, useUrlFilters, type DataTableColumn } from "@/ui";
import { cashRegisterApi } from "../api";
import { useCashAccess } from "../hooks/useCashAccess";
import { useNotice } from "../hooks/useNotice";
import { cashSessionHref } from "../links";
import { cashSessionLabel } from "../rules";
import { CASH_TEXTS } from "../texts";
import { CashDifference } from "./CashDifference";
import { OpenCashRegisterDialog } from "./OpenCashRegisterDialog";

const PER_PAGE = 20;
const STATUS_CHIPS: readonly { label: string; status?: CashSessionStatus }[] = [
  { label: CASH_TEXTS.chipAll },
  { label: CASH_TEXTS.chipOpen, status: "open" },
  { label: CASH_TEXTS.chipClosed, status: "closed" },
];

const COLUMNS: DataTableColumn<CashSessionListItem>[] = [
  {
    key: "number",
    label: CASH_TEXTS.colSession,
    render: (row) => (
      <div>
        <Link className="font-medium text-primary hover:underline" href={cashSessionHref(row.id)}>
          {CASH_TEXTS.sessionLink(row.number, formatDateOnly(row.date))}
        </Link>
        {row.shift && <div className="text-xs text-muted">{row.shift}</div>}
      </div>
    ),
  },
  { key: "openedByName", label: CASH_TEXTS.colOperator, render: (row) => row.openedByName || "-" },
  { key: "openedAt", label: CASH_TEXTS.colOpenedAt, render: (row) => formatDateTime(row.openedAt) },
  { key: "closedAt", label: CASH_TEXTS.colClosedAt, render: (row) => (row.closedAt ? formatDateTime(row.closedAt) : "-") },
  { key: "openingChange", label: CASH_TEXTS.colChange, align: "right", render: (row) => formatCurrency(row.openingChange) },
  { key: "difference", label: CASH_TEXTS.colDifference, align: "right", render: (row) => <CashDifference value={row.difference} /> },
];

function SessionsTable() {
  const { filters, page, setFilter, setPage } = useUrlFilters<{ statusLabel: string }>("/caixa", { statusLabel: CASH_TEXTS.chipAll });
  const status = STATUS_CHIPS.find((chip) => chip.label === filters.statusLabel)?.status;
  const fetcher = useCallback(
    (query: { status?: CashSessionStatus; page: number; perPage: number }) => cashRegisterApi.listCashSessions(query),
    [],
  );
  const { rows, total, loading, error } = usePagedQuery(fetcher, { status }, { page, perPage: PER_PAGE });
  return (
    <div className="space-y-4">
      <FilterChips
        chips={STATUS_CHIPS.map((chip) => ({ label: chip.label, active: chip.label === filters.statusLabel }))}
        onSelect={(label) => setFilter({ statusLabel: label })}
      />
      <DataTable columns={COLUMNS} rows={rows} getRowKey={(row) => row.id} loading={loading} error={error} emptyMessage={CASH_TEXTS.listEmpty} />
      <Pagination current={page} total={total} perPage={PER_PAGE} onPageChange={setPage} />
    </div>
  );
}

export function CashRegisterListPage() {
  const router = useRouter();
  const { register } = useOfflineSync();
  const { canOperate, canView } = useCashAccess();
  const { notice, notify } = useNotice();
  const [current, setCurrent] = useState<CurrentCashRegister | null>(null);
  const [opening, setOpening] = useState(false);

  const reload = useCallback(() => {
    register.current().then(setCurrent, () => setCurrent(null));
  }, [register]);
  useEffect(reload, [reload]);

  function opened(result: RegisterWriteResult) {
    setOpening(false);
    notify(CASH_TEXTS.openedNotice(cashSessionLabel(result.number)));
    if (result.queued) reload();
    else router.push(cashSessionHref(result.id));
  }

  const session = current?.session ?? null;
  const actions = session ? (
    <Button onClick={() => router.push(cashSessionHref(session.id))}>{CASH_TEXTS.openSessionButton(cashSessionLabel(session.number))}</Button>
  ) : canOperate && current ? (
    <Button onClick={() => setOpening(true)}>{CASH_TEXTS.openButton}</Button>
  ) : undefined;

  return (
    <div>
      <PageHeader title={CASH_TEXTS.listTitle} subtitle={CASH_TEXTS.listSubtitle} actions={actions} />
      {notice && (
        <p role="status" className="mb-4 text-sm text-status-authorized">
          {notice}
        </p>
      )}
      {canView ? <SessionsTable /> : <p className="text-sm text-muted">{CASH_TEXTS.listNoPermission}</p>}
      <OpenCashRegisterDialog
        open={opening}
        onClose={() => setOpening(false)}
        register={register}
        suggestedOpeningChange={current?.suggestedOpeningChange ?? null}
        onOpened={opened}
      />
    </div>
  );
}
