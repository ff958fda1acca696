"use client";

import { useCallback, useMemo } from "react";
import { cn, formatDate } from "@/shared/format";
import type { Category } from "@/shared/records";
import { useAuth } from "@/shared/session";
import { countedSubtitle, Button, CUT_CELL_TEXT, ListSearchInput, PageHeader, useLocalFilters, usePagedQuery, type DataTableColumn } from "@/ui";
import { categoriesApi } from "../api";
import { CATEGORIES_PER_PAGE } from "../catalogue-admin-rules";
import { CATEGORY_TEXTS as T } from "../catalogue-admin-texts";
import { useInPlaceEditing } from "../hooks/useInPlaceEditing";
import { CategoryDialog } from "./CategoryDialog";
import { InPlaceListBody } from "./InPlaceListBody";
import { RowActions } from "./RowActions";

const LIST_DEBOUNCE_MS = 300;
const CATEGORY_CALLS = { create: categoriesApi.createCategory, update: categoriesApi.updateCategory, remove: categoriesApi.deleteCategory };

// Everybody reads the categories; only admins and managers create, rename and delete them.
export function CategoriesPage() {
  const { isAdminOrManager } = useAuth();
  const { filters, page, setFilter, setPage } = useLocalFilters({ search: "" });
  const fetcher = useCallback((query: { search?: string; page: number; perPage: number }) => categoriesApi.listCategories(query), []);
  const list = usePagedQuery(fetcher, { search: filters.search.trim() === "" ? undefined : filters.search }, { page, perPage: CATEGORIES_PER_PAGE, debounceMs: LIST_DEBOUNCE_MS });
  const editor = useInPlaceEditing(list, CATEGORY_CALLS, T);
  const { openEdit, openDelete } = editor;

  const columns = useMemo(() => {
    const base: DataTableColumn<Category>[] = [
      { key: "name", label: T.columnName, render: (c) => <span className={cn(CUT_CELL_TEXT, "font-medium")} title={c.name}>{c.name}</span> },
      { key: "description", label: T.columnDescription, render: (c) => c.description || T.none },
      { key: "createdAt", label: T.columnCreatedAt, render: (c) => formatDate(c.createdAt) },
    ];
    if (!isAdminOrManager) return base;
    return [
      ...base,
      {
        key: "actions",
        label: "",
        align: "right",
        render: (c) => <RowActions name={c.name} editLabel={T.edit} deleteLabel={T.delete} onEdit={() => openEdit(c)} onDelete={() => openDelete(c)} />,
      },
    ] satisfies DataTableColumn<Category>[];
  }, [isAdminOrManager, openEdit, openDelete]);

  return (
    <div className="space-y-4">
      <PageHeader
        title={T.title}
        subtitle={countedSubtitle(list, (total) => `${total}${T.registeredSuffix}`)}
        actions={isAdminOrManager && <Button onClick={editor.openNew}>{T.newCategory}</Button>}
      />
      <ListSearchInput placeholder={T.searchPlaceholder} initialValue={""} onSearch={(search) => setFilter({ search })} />
      <InPlaceListBody
        list={list}
        columns={columns}
        page={page}
        perPage={CATEGORIES_PER_PAGE}
        onPageChange={setPage}
        texts={T}
        editor={editor}
        renderEditor={(row) => <CategoryDialog category={row} error={editor.error} onSave={editor.save} onClose={editor.closeEditor} />}
      />
    </div>
  );
}
