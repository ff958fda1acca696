"use client";

import { useEffect, useState, type FormEvent } from "react";
import { CASH_MOVEMENT_LABELS, type CashMovementKind } from "@/shared/records";
import type { RegisterSource, RegisterWriteResult } from "@/shared/offline";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, Input, Label, LoadErrorAlert, MoneyInput } from "@/ui";
import { failureText, mayHaveBeenBooked, useSubmissionKey } from "@/shared/api";
import { movementError } from "../rules";
import { CASH_TEXTS } from "../texts";

export interface CashMovementDialogProps {
  open: boolean;
  kind: CashMovementKind;
  sessionId: string;
  register: RegisterSource;
  onClose: () => void;
  onDone: (result: RegisterWriteResult, kind: CashMovementKind) => void;
  // A failure that may have been booked anyway (lost answer, server failure): the page reads the
  // session again so it shows what the server has.
  onUncertain?: () => void;
}

export function CashMovementDialog({ open, kind, sessionId, register, onClose, onDone, onUncertain }: CashMovementDialogProps) {
  const [amount, setAmount] = useState(0);
  const [note, setNote] = useState("");
  // A retry of the same movement carries the same key, also from the dialog opened again, so a
  // lost answer never doubles it; a changed movement is a new one.
  const submission = useSubmissionKey();
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const label = CASH_MOVEMENT_LABELS[kind];

  useEffect(() => {
    if (!open) return;
    setAmount(0);
    setNote("");
    setError(null);
  }, [open, kind]);

  const changeAmount = setAmount;
  const changeNote = setNote;

  async function submit(event?: FormEvent) {
    event?.preventDefault();
    if (saving) return;
    const invalid = movementError(kind, amount, note);
    if (invalid) {
      setError(invalid);
      return;
    }
    setSaving(true);
    setError(null);
    try {
      const trimmed = note.trim();
      const movement = trimmed === "" ? { kind, amount } : { kind, amount, note: trimmed };
      const idempotencyKey = submission.keyFor([sessionId, movement]);
      const result = await register.movement(sessionId, { ...movement, idempotencyKey });
      submission.forget();
      onDone(result, kind);
    } catch (failure) {
      submission.settle(failure);
      setError(failureText(failure, CASH_TEXTS.movementFailed(label)));
      if (mayHaveBeenBooked(failure)) onUncertain?.();
    } finally {
      setSaving(false);
    }
  }

  return (
    <Dialog open={open} onClose={onClose} ariaLabel={label}>
      <DialogHeader title={label} onClose={onClose} />
      <form onSubmit={submit}>
        <DialogBody className="space-y-4">
          <p className="text-sm text-muted">{kind === "sangria" ? CASH_TEXTS.sangriaText : CASH_TEXTS.suprimentoText}</p>
          {error && <LoadErrorAlert message={error} />}
          <div className="space-y-1.5">
            <Label htmlFor="cash-movement-amount">{CASH_TEXTS.amount}</Label>
            <div className="flex items-center gap-2">
              <span className="text-sm text-muted">R$</span>
              <MoneyInput id="cash-movement-amount" value={amount} onValueChange={(next) => changeAmount(next ?? 0)} />
            </div>
          </div>
          <div className="space-y-1.5">
            <Label htmlFor="cash-movement-note">{kind === "sangria" ? CASH_TEXTS.reason : CASH_TEXTS.noteOptional}</Label>
            <Input
              id="cash-movement-note"
              value={note}
              maxLength={255}
              placeholder={kind === "sangria" ? CASH_TEXTS.reasonPlaceholder : undefined}
              onChange={(event) => changeNote(event.target.value)}
            />
          </div>
        </DialogBody>
        <DialogFooter>
          <Button type="button" variant="secondary" onClick={onClose}>
            {CASH_TEXTS.cancel}
          </Button>
          <Button type="submit" disabled={saving}>
            {saving ? CASH_TEXTS.submittingMovement : CASH_TEXTS.submitMovement(label)}
          </Button>
        </DialogFooter>
      </form>
    </Dialog>
  );
}
