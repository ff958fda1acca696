"use client";

import { Trash2 } from "lucide-react";
import type { Product } from "@/shared/records";
import { ProductPicker } from "@/features/products";
import { Button, Input, Label } from "@/ui";
import type { PurchaseLine } from "../rules";
import { PURCHASE_TEXTS as T } from "../texts";

export interface PurchaseLineRowProps {
  line: PurchaseLine;
  excludeIds: readonly string[];
  canRemove: boolean;
  disabled: boolean;
  showCost: boolean;
  onPick: (product: Product) => void;
  onChange: (changes: Partial<Pick<PurchaseLine, "quantity" | "unitCost">>) => void;
  onRemove: () => void;
}

export function PurchaseLineRow({ line, excludeIds, canRemove, disabled, showCost, onPick, onChange, onRemove }: PurchaseLineRowProps) {
  const id = (field: string) => `purchase-line-${line.line}-${field}`;
  return (
    <div className="grid items-end gap-3 sm:grid-cols-[1fr_7rem_8rem_auto]">
      <div className="space-y-1">
        <Label htmlFor={id("product")}>{T.product}</Label>
        <ProductPicker
          id={id("product")}
          selected={line.productId ? { id: line.productId, name: line.productName } : null}
          excludeIds={excludeIds}
          disabled={disabled}
          showCost={showCost}
          onPick={onPick}
        />
      </div>
      <div className="space-y-1">
        <Label htmlFor={id("quantity")}>{T.quantity}</Label>
        <Input id={id("quantity")} inputMode="decimal" value={line.quantity} disabled={disabled} onChange={(event) => onChange({ quantity: event.target.value })} />
      </div>
      <div className="space-y-1">
        <Label htmlFor={id("cost")}>{T.unitCost}</Label>
        <Input id={id("cost")} inputMode="decimal" value={line.unitCost} disabled={disabled} onChange={(event) => onChange({ unitCost: event.target.value })} />
      </div>
      <Button type="button" variant="ghost" size="icon" aria-label={T.removeItem} title={T.removeItem} disabled={disabled || !canRemove} onClick={onRemove}>
        <Trash2 className="size-4" />
      </Button>
    </div>
  );
}
