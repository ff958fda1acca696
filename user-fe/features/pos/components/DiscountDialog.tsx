"use client";

import { useEffect, useState, type FormEvent } from "react";
import { cn, formatCurrency, typedPercentValue } from "@/shared/format";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, MoneyInput, PercentInput } from "@/ui";
import { cartTotal, discountPreview, exceedsDiscountLimit, formatPercentNumber, type DiscountLimit, type DiscountMode } from "../rules";
import { DISCOUNT_TEXTS } from "../texts";

export interface DiscountDialogProps {
  open: boolean;
  subtotal: number;
  discount: number;
  limit: DiscountLimit | null;
  privileged: boolean;
  canApply: boolean;
  onApply: (discount: number) => void;
  onClose: () => void;
}

export function DiscountDialog({ open, subtotal, discount, limit, privileged, canApply, onApply, onClose }: DiscountDialogProps) {
  const [mode, setMode] = useState<DiscountMode>("percent");
  const [percentText, setPercentText] = useState("");
  const [amount, setAmount] = useState(0);
  useEffect(() => {
    if (open) clear();
  }, [open]);

  function clear() {
    setPercentText("");
    setAmount(0);
  }

  // A refused text (no number, a percentage past 100 or with a third decimal) discounts nothing.
  const typed = mode === "percent" ? (typedPercentValue(percentText) ?? 0) : amount;
  const preview = discountPreview(subtotal, Number.isNaN(typed) ? 0 : typed, mode);
  const over = limit !== null && exceedsDiscountLimit(subtotal, preview, limit.maxDiscountPercent);
  const needsManager = over && !privileged;
  const disabled = !(preview > 0) || !canApply || needsManager;
  const limitText = limit ? formatPercentNumber(limit.maxDiscountPercent) : "";

  function apply(event?: FormEvent) {
    event?.preventDefault();
    if (disabled) return;
    onApply(preview);
  }

  return (
    <Dialog open={open} onClose={onClose}>
      <DialogHeader title={DISCOUNT_TEXTS.title} onClose={onClose} />
      <form onSubmit={apply}>
        <DialogBody className="space-y-4">
          <div className="flex gap-2">
            {(["percent", "fixed"] as const).map((choice) => (
              <Button
                key={choice}
                type="button"
                variant={mode === choice ? "default" : "secondary"}
                aria-pressed={mode === choice}
                onClick={() => {
                  setMode(choice);
                  clear();
                }}
              >
                {choice === "percent" ? DISCOUNT_TEXTS.percentMode : DISCOUNT_TEXTS.fixedMode}
              </Button>
            ))}
          </div>
          <div className="flex items-center gap-2">
            <span className="text-sm text-muted">{mode === "percent" ? "%" : "R$"}</span>
            {mode === "percent" ? (
              <PercentInput aria-label={DISCOUNT_TEXTS.discount} autoFocus value={percentText} placeholder="0" onValueChange={setPercentText} />
            ) : (
              <MoneyInput aria-label={DISCOUNT_TEXTS.discount} autoFocus value={amount} onValueChange={(next) => setAmount(next ?? 0)} />
            )}
          </div>
          <dl className="space-y-1 text-sm">
            <div className="flex justify-between">
              <dt>{DISCOUNT_TEXTS.subtotal}</dt>
              <dd>{formatCurrency(subtotal)}</dd>
            </div>
            <div className="flex justify-between">
              <dt>{DISCOUNT_TEXTS.discount}</dt>
              <dd>{"−" + formatCurrency(preview)}</dd>
            </div>
            <div className="flex justify-between font-semibold">
              <dt>{DISCOUNT_TEXTS.total}</dt>
              <dd>{formatCurrency(cartTotal(subtotal, preview))}</dd>
            </div>
          </dl>
          {limit && (
            <p className={cn("text-sm", !over && "text-muted", needsManager && "text-status-rejected", over && !needsManager && "text-status-pending")}>
              {!over
                ? DISCOUNT_TEXTS.withinLimit(limit.name, limitText)
                : needsManager
                  ? DISCOUNT_TEXTS.needsManager(limit.name, limitText)
                  : DISCOUNT_TEXTS.managerApproved(limit.name, limitText)}
            </p>
          )}
        </DialogBody>
        <DialogFooter>
          {discount > 0 && (
            <Button type="button" variant="ghost" onClick={() => onApply(0)}>
              {DISCOUNT_TEXTS.remove}
            </Button>
          )}
          <Button type="button" variant="secondary" onClick={onClose}>
            {DISCOUNT_TEXTS.cancel}
          </Button>
          <Button type="submit" disabled={disabled}>
            {DISCOUNT_TEXTS.apply}
          </Button>
        </DialogFooter>
      </form>
    </Dialog>
  );
}
