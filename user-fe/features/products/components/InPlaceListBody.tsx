"use client";

import type { ReactNode } from "react";
import { PagedTable, type DataTableColumn, type PagedQueryResult } from "@/ui";
import type { InPlaceEditing } from "../hooks/useInPlaceEditing";
import { DeleteRowDialog, type DeleteRowDialogProps } from "./DeleteRowDialog";

export interface InPlaceListBodyProps<Row extends { id: string; name: string }> {
  list: PagedQueryResult<Row>;
  columns: readonly DataTableColumn<Row>[];
  page: number;
  perPage: number;
  onPageChange: (page: number) => void;
  texts: DeleteRowDialogProps["texts"] & { loadFailed: string; empty: string };
  editor: InPlaceEditing<Row, never>;
  // The create/edit dialog for the record being edited (none: a new one); shown while editing.
  renderEditor: (row: Row | undefined) => ReactNode;
}

// An administration list under its filters: the table, its pages, the editor and the delete
// confirmation, all working on the current page in place.
export function InPlaceListBody<Row extends { id: string; name: string }>({ list, columns, page, perPage, onPageChange, texts, editor, renderEditor }: InPlaceListBodyProps<Row>) {
  return (
    <>
      <PagedTable
        list={list}
        columns={columns}
        getRowKey={(row) => row.id}
        errorMessage={texts.loadFailed}
        emptyMessage={texts.empty}
        page={page}
        perPage={perPage}
        onPageChange={onPageChange}
      />
      {editor.editing !== null && renderEditor(editor.editing === "new" ? undefined : editor.editing)}
      <DeleteRowDialog
        name={editor.deleting?.name ?? null}
        texts={texts}
        loading={editor.removing}
        error={editor.error}
        onConfirm={editor.confirmDelete}
        onClose={editor.closeDelete}
      />
    </>
  );
}
