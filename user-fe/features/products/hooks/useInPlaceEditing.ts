"use client";

import { useCallback, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import type { PagedQueryResult } from "@/ui";
import { pageRows } from "../catalogue-admin-rules";

export interface InPlaceCalls<Row, Body> {
  create: (body: Body) => Promise<Row>;
  update: (id: string, body: Body) => Promise<Row>;
  remove: (id: string) => Promise<unknown>;
}

export interface InPlaceTexts {
  saveFailed: string;
  deleteFailed: string;
}

// The create/edit dialog and the delete confirmation of an administration list. A save or a
// delete changes the current page in place (the list is not reloaded); the one error text serves
// both dialogs and is cleared when either opens.
export function useInPlaceEditing<Row extends { id: string }, Body>(list: PagedQueryResult<Row>, calls: InPlaceCalls<Row, Body>, texts: InPlaceTexts) {
  const [editing, setEditing] = useState<Row | "new" | null>(null);
  const [deleting, setDeleting] = useState<Row | null>(null);
  const [removing, setRemoving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  // Stable, so that the table's columns built around them are built once.
  const openNew = useCallback(() => {
    setError(null);
    setEditing("new");
  }, []);
  const openEdit = useCallback((row: Row) => {
    setError(null);
    setEditing(row);
  }, []);
  const openDelete = useCallback((row: Row) => {
    setError(null);
    setDeleting(row);
  }, []);

  const save = async (body: Body) => {
    if (editing === null) return;
    setError(null);
    try {
      if (editing === "new") {
        const created = await calls.create(body);
        list.setRows((rows) => pageRows.prepend(rows, created));
        list.setTotal((total) => total + 1);
      } else {
        const saved = await calls.update(editing.id, body);
        list.setRows((rows) => pageRows.replace(rows, saved));
      }
      setEditing(null);
    } catch (failure) {
      setError(apiErrorMessage(failure, texts.saveFailed));
    }
  };

  const confirmDelete = async () => {
    if (deleting === null) return;
    setError(null);
    setRemoving(true);
    try {
      await calls.remove(deleting.id);
      list.setRows((rows) => pageRows.remove(rows, deleting.id));
      list.setTotal((total) => Math.max(0, total - 1));
      setDeleting(null);
    } catch (failure) {
      setError(apiErrorMessage(failure, texts.deleteFailed));
    } finally {
      setRemoving(false);
    }
  };

  return {
    editing,
    deleting,
    removing,
    error,
    openNew,
    openEdit,
    openDelete,
    closeEditor: () => setEditing(null),
    closeDelete: () => setDeleting(null),
    save,
    confirmDelete,
  };
}

export type InPlaceEditing<Row extends { id: string }, Body> = ReturnType<typeof useInPlaceEditing<Row, Body>>;
