"use client";

import { useState } from "react";
import type { Product, ProductItem } from "@/shared/records";
import type { CatalogSource } from "@/shared/offline";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, Input, Spinner } from "@/ui";
import { useUnitSearch } from "../hooks/useUnitSearch";
import { POS_TEXTS } from "../texts";

export function unitLabel(unit: ProductItem): string {
  const values = unit.attributeValues ?? [];
  if (values.length === 0) return POS_TEXTS.unitIdFallback(unit.id);
  return values.map((value) => `${value.attribute?.name ?? ""}: ${value.value}`).join(" · ");
}

export interface UnitPickerDialogProps {
  product: Product | null;
  catalog: CatalogSource;
  onPick: (product: Product, unit: ProductItem) => void;
  onClose: () => void;
}

export function UnitPickerDialog({ product, catalog, onPick, onClose }: UnitPickerDialogProps) {
  // Mounted afresh for each product, so the query starts empty every time.
  return product ? <UnitPicker key={product.id} product={product} catalog={catalog} onPick={onPick} onClose={onClose} /> : null;
}

function UnitPicker({ product, catalog, onPick, onClose }: UnitPickerDialogProps & { product: Product }) {
  const [query, setQuery] = useState("");
  const { units, loading } = useUnitSearch(catalog, product, query);
  return (
    <Dialog open onClose={onClose}>
      <DialogHeader title={POS_TEXTS.unitPickerTitle(product.name)} onClose={onClose} />
      <DialogBody className="space-y-3">
        <Input aria-label={POS_TEXTS.unitPlaceholder} placeholder={POS_TEXTS.unitPlaceholder} value={query} onChange={(event) => setQuery(event.target.value)} autoFocus />
        <div className="space-y-2" style={units.length >= 3 ? { minHeight: 180 } : undefined}>
          {loading && <Spinner />}
          {!loading && units.length === 0 && (
            <p className="text-sm text-muted">{query.trim() ? POS_TEXTS.noUnitsForQuery : POS_TEXTS.noUnits}</p>
          )}
          {units.map((unit) => (
            <button
              key={unit.id}
              type="button"
              className="w-full rounded-[var(--radius)] border border-border px-3 py-2 text-left text-sm hover:border-primary"
              onClick={() => onPick(product, unit)}
            >
              {unitLabel(unit)}
            </button>
          ))}
        </div>
      </DialogBody>
      <DialogFooter>
        <Button variant="secondary" onClick={onClose}>
          {POS_TEXTS.close}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
