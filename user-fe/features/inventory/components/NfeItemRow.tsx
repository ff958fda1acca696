"use client";

import { ProductPicker } from "@/features/products";
import { formatCurrency, formatQuantity } from "@/shared/format";
import type { Product } from "@/shared/records";
import { routes } from "@/shared/routes";
import { Badge, Checkbox } from "@/ui";
import { itemBadge } from "../nfe-rules";
import type { NfeImportItem, NfeItemDecision } from "../records";
import { INVENTORY_TEXTS as T } from "../texts";


export interface NfeItemRowProps {
  item: NfeImportItem;
  decision: NfeItemDecision | undefined;
  showCost: boolean;
  disabled: boolean;
  onPick: (product: Product) => void;
  onSkip: (skip: boolean) => void;
}

export function NfeItemRow({ item, decision, showCost, disabled, onPick, onSkip }: NfeItemRowProps) {
  const badge = itemBadge(item, decision);
  const skipped = decision?.skip === true;
  const undecided = !skipped && !decision?.productId;
  return (
    <div className="grid gap-3 border-b border-border py-3 last:border-b-0 md:grid-cols-[minmax(0,1fr)_20rem]" data-testid="nfe-item">
      <div className="min-w-0 space-y-1 text-sm">
        <div className="flex flex-wrap items-center gap-2">
          <span className="font-medium">{item.description}</span>
          <Badge variant={badge.tone}>{badge.label}</Badge>
        </div>
        <p className="text-xs text-muted-fg">
          {T.supplierCode(item.supplierCode)}
          {T.ean(item.ean)}
          {T.ncmCfop(item.ncm, item.cfop)}
        </p>
        <p className="tabular-nums">
          {formatQuantity(item.quantity)} {item.unit} ×{" "}
          <span title={T.invoicePrice(formatCurrency(item.unitPrice))}>{formatCurrency(item.unitCost)}</span> = {formatCurrency(item.totalCost)}
        </p>
        {item.note && <p className="text-xs text-status-pending">{item.note}</p>}
      </div>
      <div className="space-y-2">
        <ProductPicker
          id={`nfe-item-${item.itemNumber}-product`}
          selected={decision?.productId ? { id: decision.productId, name: decision.productName ?? "" } : null}
          onPick={onPick}
          placeholder={T.storeProductPlaceholder}
          disabled={disabled || skipped}
          showCost={showCost}
        />
        <div className="flex flex-wrap items-center justify-between gap-2">
          <Checkbox id={`nfe-item-${item.itemNumber}-skip`} label={T.skip} checked={skipped} disabled={disabled} onChange={(event) => onSkip(event.target.checked)} />
          {undecided && (
            <a href={routes.products.new} target="_blank" rel="noopener noreferrer" className="text-sm text-primary hover:underline">
              {T.createProduct}
            </a>
          )}
        </div>
      </div>
    </div>
  );
}
