"use client";

import { useEffect, useState, type FormEvent } from "react";
import { amountProblem, formatCurrency } from "@/shared/format";
import type { RegisterSource, RegisterWriteResult } from "@/shared/offline";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, Input, Label, LoadErrorAlert, MoneyInput } from "@/ui";
import { failureText } from "@/shared/api";
import { CASH_TEXTS } from "../texts";

export interface OpenCashRegisterDialogProps {
  open: boolean;
  onClose: () => void;
  register: RegisterSource;
  suggestedOpeningChange: number | null;
  reason?: string;
  onOpened: (result: RegisterWriteResult) => void;
}

export function OpenCashRegisterDialog({ open, onClose, register, suggestedOpeningChange, reason, onOpened }: OpenCashRegisterDialogProps) {
  const [openingChange, setOpeningChange] = useState(0);
  const [shift, setShift] = useState("");
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    if (!open) return;
    setOpeningChange(suggestedOpeningChange ?? 0);
    setShift("");
    setError(null);
  }, [open, suggestedOpeningChange]);

  async function submit(event?: FormEvent) {
    event?.preventDefault();
    if (saving) return;
    const problem = amountProblem(openingChange);
    if (problem) return setError(problem);
    setSaving(true);
    setError(null);
    try {
      const trimmed = shift.trim();
      const result = await register.open(trimmed === "" ? { openingChange } : { openingChange, shift: trimmed });
      onOpened(result);
    } catch (failure) {
      setError(failureText(failure, CASH_TEXTS.openFailed));
    } finally {
      setSaving(false);
    }
  }

  return (
    <Dialog open={open} onClose={onClose} ariaLabel={CASH_TEXTS.openTitle}>
      <DialogHeader title={CASH_TEXTS.openTitle} onClose={onClose} />
      <form onSubmit={submit}>
        <DialogBody className="space-y-4">
          {reason && <p className="text-sm text-muted">{reason}</p>}
          {error && <LoadErrorAlert message={error} />}
          <div className="space-y-1.5">
            <Label htmlFor="cash-opening-change">{CASH_TEXTS.openingChange}</Label>
            <div className="flex items-center gap-2">
              <span className="text-sm text-muted">R$</span>
              <MoneyInput id="cash-opening-change" value={openingChange} onValueChange={(next) => setOpeningChange(next ?? 0)} />
            </div>
            <p className="text-xs text-muted">
              {suggestedOpeningChange === null
                ? CASH_TEXTS.firstSession
                : CASH_TEXTS.suggested(formatCurrency(suggestedOpeningChange))}
            </p>
          </div>
          <div className="space-y-1.5">
            <Label htmlFor="cash-shift">{CASH_TEXTS.shift}</Label>
            <Input id="cash-shift" value={shift} maxLength={30} placeholder={CASH_TEXTS.shiftPlaceholder} onChange={(event) => setShift(event.target.value)} />
          </div>
        </DialogBody>
        <DialogFooter>
          <Button type="button" variant="secondary" onClick={onClose}>
            {CASH_TEXTS.cancel}
          </Button>
          <Button type="submit" disabled={saving}>
            {saving ? CASH_TEXTS.opening : CASH_TEXTS.open}
          </Button>
        </DialogFooter>
      </form>
    </Dialog>
  );
}
