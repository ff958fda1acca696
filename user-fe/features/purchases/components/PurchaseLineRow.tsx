"use client";

import { Trash2 } from "lucide-react";
import type { Product } from "@/shared/records";
import { ProductPicker } from "@/features/products";
import { Button, Label, MoneyTextInput, QuantityTextInput } from "@/ui";
import { PURCHASE_QUANTITY_RULES, type PurchaseLine } from "../rules";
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
        <QuantityTextInput id={id("quantity")} {...PURCHASE_QUANTITY_RULES} value={line.quantity} disabled={disabled} onValueChange={(quantity) => onChange({ quantity })} />
      </div>
      <div className="space-y-1">
        <Label htmlFor={id("cost")}>{T.unitCost}</Label>
        <MoneyTextInput id={id("cost")} placeholder="" value={line.unitCost} disabled={disabled} onValueChange={(unitCost) => onChange({ unitCost })} />
      </div>
      <Button type="button" variant="ghost" size="icon" aria-label={T.removeItem} title={T.removeItem} disabled={disabled || !canRemove} onClick={onRemove}>
        <Trash2 className="size-4" />
      </Button>
    </div>
  );
}
