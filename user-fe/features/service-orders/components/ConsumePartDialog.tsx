import { useState } from "react";
import { Label, MoneyInput, QuantityInput } from "@/ui";
import type { ServiceOrderItem } from "../records";
import { lineEntryProblem } from "../rules";
import { SERVICE_ORDER_TEXTS as T } from "../texts";
import { OrderDialog } from "./OrderDialog";

export interface ConsumePartDialogProps {
  item: ServiceOrderItem | null;
  busy: boolean;
  error: string | null;
  onConfirm: (quantity: number, cost: number) => void;
  onClose: () => void;
}

// Opened per line (keyed by it), so its fields start from the line's quantity and cost 0.
export function ConsumePartDialog({ item, busy, error, onConfirm, onClose }: ConsumePartDialogProps) {
  const [quantity, setQuantity] = useState(item?.quantity ?? 1);
  const [cost, setCost] = useState(0);
  return (
    <OrderDialog
      open={item !== null}
      title={T.consumePartTitle}
      confirmLabel={T.confirmConsume}
      busy={busy}
      confirmDisabled={lineEntryProblem(quantity, cost) !== null}
      error={error}
      onConfirm={() => onConfirm(quantity, cost)}
      onClose={onClose}
    >
      <p className="text-sm font-medium">{item?.description}</p>
      <div className="space-y-1">
        <Label htmlFor="consume-part-quantity">{T.quantityUsed}</Label>
        <QuantityInput id="consume-part-quantity" min={0.001} value={quantity} onValueChange={(next) => setQuantity(next ?? Number.NaN)} />
      </div>
      <div className="space-y-1">
        <Label htmlFor="consume-part-cost">{T.unitCostOptional}</Label>
        <MoneyInput id="consume-part-cost" value={cost} onValueChange={(next) => setCost(next ?? 0)} />
        <p className="text-xs text-muted">{T.unitCostHint}</p>
      </div>
      <p className="text-xs text-muted">{T.leavesStock}</p>
    </OrderDialog>
  );
}
