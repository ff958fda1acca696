"use client";

import { useEffect, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { formatCurrency, formatDateTime } from "@/shared/format";
import { CapturePoint, type Product, type ProductAttribute, type ProductItem } from "@/shared/records";
import { PERMISSIONS, usePermissions } from "@/shared/store-context";
import { readTypedQuantity } from "@/shared/format";
import { Button, Card, CardContent, Input, Label, LoadingState, Pagination, QuantityTextInput, StatusBadge } from "@/ui";
import { productAttributesApi, productItemsApi } from "../api";
import { NUMBER_ATTRIBUTE_RULES } from "../attribute-values";
import { UNIT_PANEL_TEXTS as T } from "../form-texts";
import { unitDisplayFields, unitEditFields, unitEditValues } from "../unit-rules";
import { ErrorBanner } from "./ErrorBanner";

const PER_PAGE = 20;

interface UnitsPage {
  data: ProductItem[];
  total: number;
}

export function ProductUnitsPanel({ product }: { product: Product }) {
  const { hasPermission } = usePermissions();
  const showsCost = hasPermission(PERMISSIONS.VIEW_COST);
  const [applicable, setApplicable] = useState<ProductAttribute[]>([]);
  const [page, setPage] = useState(1);
  const [units, setUnits] = useState<UnitsPage | null>(null);
  const [editing, setEditing] = useState<string | null>(null);
  // Bumped after a unit is saved, so the page of units is read again.
  const [reloads, setReloads] = useState(0);

  useEffect(() => {
    let current = true;
    productAttributesApi.listApplicableAttributes(product.category, CapturePoint.INVENTORY_ENTRY).then(
      (list) => current && setApplicable(list),
      () => current && setApplicable([]),
    );
    return () => {
      current = false;
    };
  }, [product.category]);

  useEffect(() => {
    let current = true;
    productItemsApi.listProductItems(product.id, { page, perPage: PER_PAGE }).then(
      (answer) => current && setUnits(answer),
      () => current && setUnits({ data: [], total: 0 }),
    );
    return () => {
      current = false;
    };
  }, [product.id, page, reloads]);

  if (units === null) return <LoadingState label={T.loadingLabel} />;
  if (units.data.length === 0) return <p className="py-8 text-center text-sm text-muted">{T.empty}</p>;

  return (
    <div className="space-y-3">
      {units.data.map((item) =>
        editing === item.id ? (
          <UnitEditCard
            key={item.id}
            product={product}
            item={item}
            applicable={applicable}
            onCancel={() => setEditing(null)}
            onSaved={() => {
              setEditing(null);
              setReloads((count) => count + 1);
            }}
          />
        ) : (
          <UnitCard key={item.id} item={item} applicable={applicable} showsCost={showsCost} onEdit={editing === null ? () => setEditing(item.id) : undefined} />
        ),
      )}
      <Pagination current={page} total={units.total} perPage={PER_PAGE} onPageChange={setPage} />
    </div>
  );
}

function UnitCard({
  item,
  applicable,
  showsCost,
  onEdit,
}: {
  item: ProductItem;
  applicable: ProductAttribute[];
  showsCost: boolean;
  onEdit?: () => void;
}) {
  const fields = unitDisplayFields(applicable, item);
  const valueOf = (attributeId: string) => item.attributeValues.find((value) => value.attributeId === attributeId)?.value ?? "";
  return (
    <Card data-testid="unit-card">
      <CardContent className="space-y-3">
        <div className="flex items-center gap-3">
          <StatusBadge status={item.status} />
          {showsCost && item.cost !== null && <span className="text-sm text-muted">{formatCurrency(item.cost)}</span>}
          <span className="flex-1" />
          {item.status !== "sold" && onEdit && (
            <Button variant="secondary" size="sm" onClick={onEdit}>
              {T.edit}
            </Button>
          )}
        </div>
        {fields.length === 0 ? (
          <p className="text-sm text-muted">{T.noAttributes}</p>
        ) : (
          <dl className="grid gap-2 text-sm sm:grid-cols-2">
            {fields.map((field) => (
              <div key={field.attributeId}>
                <dt className="text-xs text-muted">{field.name}</dt>
                <dd>{valueOf(field.attributeId) || T.emptyValue}</dd>
              </div>
            ))}
          </dl>
        )}
        <p className="text-xs text-muted">{formatDateTime(item.createdAt)}</p>
      </CardContent>
    </Card>
  );
}

function UnitEditCard({
  product,
  item,
  applicable,
  onCancel,
  onSaved,
}: {
  product: Product;
  item: ProductItem;
  applicable: ProductAttribute[];
  onCancel: () => void;
  onSaved: () => void;
}) {
  const [values, setValues] = useState(() => unitEditValues(applicable, item));
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const fields = unitEditFields(applicable, item);

  // A number the reader refuses stays in the field with its reason under it, and nothing is sent.
  const refused = fields.some((field) => field.type === "number" && readTypedQuantity(values[field.attributeId] ?? "", NUMBER_ATTRIBUTE_RULES).kind === "refused");

  const save = async () => {
    if (refused) return;
    setSaving(true);
    setError(null);
    try {
      const attributeValues = fields.map((field) => ({ attributeId: field.attributeId, value: values[field.attributeId] ?? "" }));
      await productItemsApi.updateProductItem(product.id, item.id, { attributeValues });
      onSaved();
    } catch (failure) {
      // The card stays in edit mode with what was typed, and says why the save failed.
      setError(apiErrorMessage(failure, T.saveFailed));
      setSaving(false);
    }
  };

  return (
    <Card data-testid="unit-card">
      <CardContent className="space-y-3">
        <StatusBadge status={item.status} />
        <div className="grid gap-3 sm:grid-cols-2">
          {fields.map((field) => {
            const id = `unit-${item.id}-${field.attributeId}`;
            return (
              <div key={field.attributeId} className="space-y-1">
                <Label htmlFor={id} className="text-xs">
                  {field.name}
                </Label>
                {field.type === "number" ? (
                  <QuantityTextInput
                    id={id}
                    {...NUMBER_ATTRIBUTE_RULES}
                    value={values[field.attributeId] ?? ""}
                    disabled={saving}
                    className="h-8 text-xs"
                    onValueChange={(text) => setValues((current) => ({ ...current, [field.attributeId]: text }))}
                  />
                ) : (
                  <Input
                    id={id}
                    type="text"
                    value={values[field.attributeId] ?? ""}
                    disabled={saving}
                    className="h-8 text-xs"
                    onChange={(event) => setValues((current) => ({ ...current, [field.attributeId]: event.target.value }))}
                  />
                )}
              </div>
            );
          })}
        </div>
        <ErrorBanner text={error} />
        <div className="flex justify-end gap-2">
          <Button variant="secondary" size="sm" disabled={saving} onClick={onCancel}>
            {T.cancel}
          </Button>
          <Button size="sm" disabled={saving || refused} onClick={() => void save()}>
            {saving ? T.saving : T.save}
          </Button>
        </div>
      </CardContent>
    </Card>
  );
}
