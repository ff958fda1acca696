"use client";

import Link from "next/link";
import { useCallback, useMemo, useState } from "react";
import { formatCurrency, formatDateTime } from "@/shared/format";
import { routes } from "@/shared/routes";
import { Badge, Button, DataTable, PageHeader, Pagination, usePagedQuery, useUrlFilters, type DataTableColumn } from "@/ui";
import { nfeDocumentsApi, type NfeDraftListItem } from "../api";
import { nfeDraftStatusLabel } from "../rules";
import { NFE_DRAFT_TEXTS as T } from "../texts";
import { NewNfeDraftDialog } from "./NewNfeDraftDialog";

const NFE_DRAFTS_PER_PAGE = 20;
const NO_FILTERS = {};

export function NfeDraftListPage() {
  const { page, setPage } = useUrlFilters(routes.financeiro.nfe, NO_FILTERS);
  const [dialogOpen, setDialogOpen] = useState(false);
  const fetcher = useCallback((query: { page: number; perPage: number }) => nfeDocumentsApi.listNfeDrafts(query), []);
  const list = usePagedQuery(fetcher, NO_FILTERS, { page, perPage: NFE_DRAFTS_PER_PAGE });

  const columns = useMemo<DataTableColumn<NfeDraftListItem>[]>(
    () => [
      {
        key: "order",
        label: T.colOrder,
        render: (row) => (
          <Link className="text-primary hover:underline" href={routes.financeiro.nfeDetail(encodeURIComponent(row.id))}>
            {T.orderLink(row.sourceRef)}
          </Link>
        ),
      },
      { key: "customer", label: T.colCustomer, render: (row) => row.customerSnapshot.name },
      { key: "issuer", label: T.colIssuer, render: (row) => T.issuerCell(row.issuerSnapshot.legalName, row.issuerSnapshot.uf) },
      { key: "status", label: T.colStatus, render: (row) => <Badge variant="outline">{nfeDraftStatusLabel(row.status)}</Badge> },
      { key: "total", label: T.colTotal, align: "right", render: (row) => formatCurrency(row.total) },
      { key: "created", label: T.colCreated, render: (row) => T.created(formatDateTime(row.createdAt), row.createdByName) },
    ],
    [],
  );

  return (
    <div className="space-y-4">
      <PageHeader title={T.listTitle} subtitle={T.listSubtitle} actions={<Button onClick={() => setDialogOpen(true)}>{T.newDraft}</Button>} />
      <DataTable
        columns={columns}
        rows={list.rows}
        getRowKey={(row) => row.id}
        loading={list.loading}
        error={list.error}
        errorMessage={T.listLoadFailed}
        emptyMessage={T.empty}
      />
      <Pagination current={page} total={list.total} perPage={NFE_DRAFTS_PER_PAGE} onPageChange={setPage} />
      <NewNfeDraftDialog open={dialogOpen} onClose={() => setDialogOpen(false)} />
    </div>
  );
}
