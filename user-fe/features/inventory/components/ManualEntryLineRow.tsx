"use client";

import { Minus, Plus, Trash2 } from "lucide-react";
import { formatCurrency } from "@/shared/format";
import { AttributeFields, ProductPicker, type ProductSearch } from "@/features/products";
import type { Product } from "@/shared/records";
import { Button, Label, MoneyInput, QuantityInput } from "@/ui";
import { lineTotal, type ManualEntryLine } from "../manual-entry-rules";
import { INVENTORY_TEXTS as T } from "../texts";

export interface ManualEntryLineRowProps {
  line: ManualEntryLine;
  excludeIds: readonly string[];
  search?: ProductSearch;
  showCost: boolean;
  disabled: boolean;
  onPick: (product: Product) => void;
  onQuantity: (quantity: number) => void;
  onCost: (cost: number) => void;
  onUnitValue: (unitIndex: number, attributeId: string, value: string) => void;
  onRemove: () => void;
}

export function ManualEntryLineRow({ line, excludeIds, search, showCost, disabled, onPick, onQuantity, onCost, onUnitValue, onRemove }: ManualEntryLineRowProps) {
  const id = (field: string) => `line-${line.lineNumber}-${field}`;
  return (
    <div className="space-y-3 rounded-md border border-border p-3" data-testid="manual-entry-line">
      <div className="grid items-end gap-3 md:grid-cols-[minmax(0,1fr)_auto_10rem_8rem_auto]">
        <div className="space-y-1">
          <Label htmlFor={id("product")}>{T.product}</Label>
          <ProductPicker
            id={id("product")}
            selected={line.productId ? { id: line.productId, name: line.productName } : null}
            onPick={onPick}
            excludeIds={excludeIds}
            search={search}
            showCost={showCost}
            disabled={disabled}
          />
        </div>
        <div className="space-y-1">
          <Label htmlFor={id("quantity")}>{T.quantity}</Label>
          <div className="flex items-center gap-1">
            <Button type="button" size="icon" variant="secondary" aria-label={T.decrease} disabled={disabled || line.quantity <= 1} onClick={() => onQuantity(Math.max(1, line.quantity - 1))}>
              <Minus className="size-4" />
            </Button>
            <QuantityInput id={id("quantity")} className="w-20 text-center" integer value={line.quantity} onValueChange={(next) => onQuantity(next ?? Number.NaN)} disabled={disabled} />
            <Button type="button" size="icon" variant="secondary" aria-label={T.increase} disabled={disabled} onClick={() => onQuantity(line.quantity + 1)}>
              <Plus className="size-4" />
            </Button>
          </div>
        </div>
        <div className="space-y-1">
          <Label htmlFor={id("cost")}>{T.unitCost}</Label>
          <div className="flex items-center gap-1">
            <span className="text-sm text-muted-fg">R$</span>
            <MoneyInput id={id("cost")} value={line.cost} onValueChange={(next) => onCost(next ?? 0)} disabled={disabled} />
          </div>
        </div>
        <div className="space-y-1 text-right">
          <p className="text-sm font-medium">{T.total}</p>
          <p className="py-2 tabular-nums">{formatCurrency(lineTotal(line))}</p>
        </div>
        <Button type="button" size="icon" variant="ghost" aria-label={T.removeLine} disabled={disabled} onClick={onRemove}>
          <Trash2 className="size-4" />
        </Button>
      </div>
      {line.isSerialized &&
        (line.attributes.length === 0 ? (
          <p className="text-sm text-muted-fg">{T.serializedWithoutAttributes}</p>
        ) : (
          <div className="space-y-2">
            <p className="text-sm font-medium">{T.units(line.quantity)}</p>
            {line.units.map((unit, index) => (
              <div key={index} className="rounded-md bg-surface-2 p-2">
                <p className="mb-1 text-xs font-medium text-muted-fg">{T.unit(index + 1)}</p>
                <AttributeFields
                  attributes={line.attributes}
                  values={unit}
                  size="sm"
                  disabled={disabled}
                  idPrefix={`${id("unit")}-${index + 1}`}
                  onChange={(attributeId, value) => onUnitValue(index, attributeId, value)}
                />
              </div>
            ))}
          </div>
        ))}
    </div>
  );
}
