"use client";

import { Check } from "lucide-react";
import { useCallback, useMemo } from "react";
import { ownEntry } from "@/shared/format";
import { CapturePoint, type AttributeScope, type ProductAttribute } from "@/shared/records";
import { countedSubtitle, Badge, Button, FilterChips, PageHeader, useLocalFilters, usePagedQuery, type DataTableColumn } from "@/ui";
import { productAttributesApi } from "../api";
import { ATTRIBUTE_CHIPS, ATTRIBUTES_PER_PAGE, attributeScopeOfChip } from "../catalogue-admin-rules";
import { ATTRIBUTE_TEXTS as T, ATTRIBUTE_TYPE_LABELS, CAPTURE_POINT_LABELS } from "../catalogue-admin-texts";
import { useInPlaceEditing } from "../hooks/useInPlaceEditing";
import { AttributeDialog } from "./AttributeDialog";
import { InPlaceListBody } from "./InPlaceListBody";
import { RowActions } from "./RowActions";

const ATTRIBUTE_CALLS = {
  create: productAttributesApi.createProductAttribute,
  update: productAttributesApi.updateProductAttribute,
  remove: productAttributesApi.deleteProductAttribute,
};

function CapturePill({ attribute }: { attribute: ProductAttribute }) {
  const perUnit = attribute.capturePoint === CapturePoint.INVENTORY_ENTRY;
  return <Badge variant={perUnit ? "warning" : "secondary"}>{perUnit ? CAPTURE_POINT_LABELS.INVENTORY_ENTRY : CAPTURE_POINT_LABELS.PRODUCT_DEFINITION}</Badge>;
}

// Admins and managers only: the route's layout keeps everybody else out.
export function ProductAttributesPage() {
  const { filters, page, setFilter, setPage } = useLocalFilters({ scopeLabel: T.chipAll as string });
  const scope = attributeScopeOfChip(filters.scopeLabel);
  const fetcher = useCallback((query: { scope?: AttributeScope; page: number; perPage: number }) => productAttributesApi.listProductAttributes(query), []);
  const list = usePagedQuery(fetcher, { scope }, { page, perPage: ATTRIBUTES_PER_PAGE });
  const editor = useInPlaceEditing(list, ATTRIBUTE_CALLS, T);
  const { openEdit, openDelete } = editor;

  const columns = useMemo<DataTableColumn<ProductAttribute>[]>(
    () => [
      { key: "name", label: T.columnName, render: (a) => <span className="font-medium">{a.name}</span> },
      { key: "type", label: T.columnType, render: (a) => <Badge variant="secondary">{ownEntry(ATTRIBUTE_TYPE_LABELS, a.type) ?? a.type}</Badge> },
      {
        key: "scope",
        label: T.columnScope,
        render: (a) => <Badge variant="outline">{a.scope === "category" ? `${T.scopeCategoryPrefix} ${a.categoryName || T.none}` : T.scopeGlobal}</Badge>,
      },
      {
        key: "required",
        label: T.columnRequired,
        render: (a) => (a.required ? <Check aria-label={T.requiredYes} className="size-4 text-status-authorized" /> : T.none),
      },
      { key: "capturePoint", label: T.columnCapture, render: (a) => <CapturePill attribute={a} /> },
      {
        key: "actions",
        label: "",
        align: "right",
        render: (a) => <RowActions name={a.name} editLabel={T.edit} deleteLabel={T.delete} onEdit={() => openEdit(a)} onDelete={() => openDelete(a)} />,
      },
    ],
    [openEdit, openDelete],
  );

  return (
    <div className="space-y-4">
      <PageHeader title={T.title} subtitle={countedSubtitle(list, (total) => `${total}${T.registeredSuffix}`)} actions={<Button onClick={editor.openNew}>{T.newAttribute}</Button>} />
      <FilterChips chips={ATTRIBUTE_CHIPS.map((label) => ({ label, active: label === filters.scopeLabel }))} onSelect={(label) => setFilter({ scopeLabel: label })} />
      <InPlaceListBody
        list={list}
        columns={columns}
        page={page}
        perPage={ATTRIBUTES_PER_PAGE}
        onPageChange={setPage}
        texts={T}
        editor={editor}
        renderEditor={(row) => <AttributeDialog attribute={row} error={editor.error} onSave={editor.save} onClose={editor.closeEditor} />}
      />
    </div>
  );
}
