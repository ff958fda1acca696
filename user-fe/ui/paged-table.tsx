"use client";

import type { ReactNode } from "react";
import { DataTable, type DataTableColumn, type RowKey } from "./data-table";
import { Pagination } from "./pagination";
import type { PagedQueryResult } from "./use-paged-query";

export interface PagedTableProps<Row> {
  list: PagedQueryResult<Row>;
  columns: readonly DataTableColumn<Row>[];
  getRowKey: (row: Row, index: number) => RowKey;
  emptyMessage: ReactNode;
  errorMessage?: string;
  renderCard?: (row: Row, index: number) => ReactNode;
  page: number;
  perPage: number;
  onPageChange: (page: number) => void;
}

// A server-paged list's body: the current page of rows (loading and failure included) and the
// page links under it.
export function PagedTable<Row>({ list, columns, getRowKey, emptyMessage, errorMessage, renderCard, page, perPage, onPageChange }: PagedTableProps<Row>) {
  return (
    <>
      <DataTable
        columns={columns}
        rows={list.rows}
        getRowKey={getRowKey}
        loading={list.loading}
        error={list.error}
        errorMessage={errorMessage}
        emptyMessage={emptyMessage}
        renderCard={renderCard}
      />
      <Pagination current={page} total={list.total} perPage={perPage} onPageChange={onPageChange} />
    </>
  );
}
