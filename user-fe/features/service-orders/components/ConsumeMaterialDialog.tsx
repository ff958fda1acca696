import { useState } from "react";
import { ProductPicker } from "@/features/products";
import type { Product } from "@/shared/records";
import { Label, MoneyInput, QuantityInput } from "@/ui";
import { lineEntryProblem } from "../rules";
import { SERVICE_ORDER_TEXTS as T } from "../texts";
import { OrderDialog } from "./OrderDialog";

interface MaterialChoice {
  productId: string;
  quantity: number;
  unitPrice: number;
}

export interface ConsumeMaterialDialogProps {
  open: boolean;
  busy: boolean;
  error: string | null;
  showCost: boolean;
  onConfirm: (choice: MaterialChoice) => void;
  onClose: () => void;
}

// Mounted afresh on every opening: no product, quantity 1, price 0.
export function ConsumeMaterialDialog({ open, busy, error, showCost, onConfirm, onClose }: ConsumeMaterialDialogProps) {
  const [product, setProduct] = useState<Product | null>(null);
  const [quantity, setQuantity] = useState(1);
  const [price, setPrice] = useState(0);
  const pick = (picked: Product) => {
    setProduct(picked);
    setPrice(picked.price);
  };
  return (
    <OrderDialog
      open={open}
      title={T.consumeMaterialTitle}
      confirmLabel={T.confirmConsume}
      busy={busy}
      confirmDisabled={product === null || lineEntryProblem(quantity, price) !== null}
      error={error}
      onConfirm={() => product && onConfirm({ productId: product.id, quantity, unitPrice: price })}
      onClose={onClose}
    >
      <div className="space-y-1">
        <Label htmlFor="consume-material-product">{T.product}</Label>
        <ProductPicker id="consume-material-product" selected={product} onPick={pick} placeholder={T.materialPlaceholder} showCost={showCost} />
      </div>
      <div className="space-y-1">
        <Label htmlFor="consume-material-quantity">{T.quantity}</Label>
        <QuantityInput id="consume-material-quantity" min={0.001} value={quantity} onValueChange={(next) => setQuantity(next ?? Number.NaN)} />
      </div>
      <div className="space-y-1">
        <Label htmlFor="consume-material-price">{T.chargedPrice}</Label>
        <MoneyInput id="consume-material-price" value={price} onValueChange={(next) => setPrice(next ?? 0)} />
      </div>
    </OrderDialog>
  );
}
