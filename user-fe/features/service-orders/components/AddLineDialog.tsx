import { useState } from "react";
import { ProductPicker } from "@/features/products";
import { cn } from "@/shared/format";
import type { Product } from "@/shared/records";
import { Input, Label, MoneyInput, QuantityInput } from "@/ui";
import { ItemKind } from "../records";
import { lineEntryProblem, type NewLine } from "../rules";
import { SERVICE_ORDER_TEXTS as T } from "../texts";
import { OrderDialog } from "./OrderDialog";

export interface AddLineDialogProps {
  open: boolean;
  busy: boolean;
  error: string | null;
  showCost: boolean;
  onConfirm: (line: NewLine) => void;
  onClose: () => void;
}

const KINDS = [
  { kind: ItemKind.SERVICE, label: T.kindLabor },
  { kind: ItemKind.PART, label: T.kindPlannedPart },
] as const;

// Mounted afresh on every opening: no item, empty description, labour, quantity 1, price 0.
export function AddLineDialog({ open, busy, error, showCost, onConfirm, onClose }: AddLineDialogProps) {
  const [product, setProduct] = useState<Product | null>(null);
  const [kind, setKind] = useState<ItemKind>(ItemKind.SERVICE);
  const [description, setDescription] = useState("");
  const [quantity, setQuantity] = useState(1);
  const [price, setPrice] = useState(0);
  const pick = (picked: Product) => {
    setProduct(picked);
    setDescription(picked.name);
    setPrice(picked.price);
    setKind(picked.type === "service" ? ItemKind.SERVICE : ItemKind.PART);
  };
  return (
    <OrderDialog
      open={open}
      title={T.addLineTitle}
      confirmLabel={T.add}
      busy={busy}
      confirmDisabled={description.trim() === "" || lineEntryProblem(quantity, price) !== null}
      error={error}
      onConfirm={() => onConfirm({ productId: product?.id ?? null, description, kind, quantity, unitPrice: price })}
      onClose={onClose}
    >
      <div role="group" aria-label={T.lineKind} className="inline-flex rounded-[var(--radius)] border border-border p-0.5">
        {KINDS.map((option) => (
          <button
            key={option.kind}
            type="button"
            aria-pressed={kind === option.kind}
            disabled={product !== null}
            onClick={() => setKind(option.kind)}
            className={cn("rounded-[var(--radius)] px-3 py-1 text-sm disabled:opacity-60", kind === option.kind && "bg-primary text-primary-fg")}
          >
            {option.label}
          </button>
        ))}
      </div>
      <div className="space-y-1">
        <Label htmlFor="add-line-product">{T.fromCatalogue}</Label>
        <ProductPicker id="add-line-product" selected={product} onPick={pick} showCost={showCost} />
        {product === null && <p className="text-xs text-muted">{T.looseLineHint}</p>}
      </div>
      <div className="space-y-1">
        <Label htmlFor="add-line-description">{T.description}</Label>
        <Input id="add-line-description" value={description} onChange={(event) => setDescription(event.target.value)} />
      </div>
      <div className="grid grid-cols-2 gap-3">
        <div className="space-y-1">
          <Label htmlFor="add-line-quantity">{T.quantity}</Label>
          <QuantityInput id="add-line-quantity" min={0.001} value={quantity} onValueChange={(next) => setQuantity(next ?? Number.NaN)} />
        </div>
        <div className="space-y-1">
          <Label htmlFor="add-line-price">{T.unitPrice}</Label>
          <MoneyInput id="add-line-price" value={price} onValueChange={(next) => setPrice(next ?? 0)} />
        </div>
      </div>
    </OrderDialog>
  );
}
