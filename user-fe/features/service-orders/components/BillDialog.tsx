import { useState } from "react";
import { PAYMENT_METHOD_LABELS } from "@/features/sales";
import { cn, formatCurrency } from "@/shared/format";
import { SERVICE_ORDER_PAYMENT_METHODS, type ServiceOrderPaymentMethod } from "../records";
import { SERVICE_ORDER_TEXTS as T } from "../texts";
import { OrderDialog } from "./OrderDialog";

export interface BillDialogProps {
  open: boolean;
  total: number;
  nfseEnabled: boolean;
  busy: boolean;
  error: string | null;
  onConfirm: (method: ServiceOrderPaymentMethod) => void;
  onClose: () => void;
}

// Mounted afresh on every opening, starting at "pix".
export function BillDialog({ open, total, nfseEnabled, busy, error, onConfirm, onClose }: BillDialogProps) {
  const [method, setMethod] = useState<ServiceOrderPaymentMethod>("pix");
  return (
    <OrderDialog open={open} title={T.billTitle} confirmLabel={T.confirmBill} busy={busy} error={error} onConfirm={() => onConfirm(method)} onClose={onClose}>
      <p className="text-sm">
        {T.billMakesSale}
        <strong>{formatCurrency(total)}</strong>
        {T.billMakesSaleEnd}
      </p>
      {nfseEnabled && <p className="text-xs text-muted">{T.billNfse}</p>}
      <div className="space-y-2">
        <p className="text-sm font-medium">{T.howPaid}</p>
        <div className="grid grid-cols-4 gap-2">
          {SERVICE_ORDER_PAYMENT_METHODS.map((option) => (
            <button
              key={option}
              type="button"
              aria-pressed={method === option}
              onClick={() => setMethod(option)}
              className={cn("rounded-[var(--radius)] border border-border px-2 py-2 text-sm", method === option && "border-primary bg-primary-soft text-primary-soft-fg")}
            >
              {PAYMENT_METHOD_LABELS[option]}
            </button>
          ))}
        </div>
      </div>
    </OrderDialog>
  );
}
