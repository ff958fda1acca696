"use client";

import { useEffect, useState, type FormEvent } from "react";
import { CASH_MOVEMENT_LABELS, type CashMovementKind } from "@/shared/records";
import type { RegisterSource, RegisterWriteResult } from "@/shared/offline";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, Input, Label, LoadErrorAlert, MoneyInput } from "@/ui";
import { failureText } from "../failure";
import { movementError, newIdempotencyKey } from "../rules";
import { CASH_TEXTS } from "../texts";

export interface CashMovementDialogProps {
  open: boolean;
  kind: CashMovementKind;
  sessionId: string;
  register: RegisterSource;
  onClose: () => void;
  onDone: (result: RegisterWriteResult, kind: CashMovementKind) => void;
}

export function CashMovementDialog({ open, kind, sessionId, register, onClose, onDone }: CashMovementDialogProps) {
  const [amount, setAmount] = useState(0);
  const [note, setNote] = useState("");
  // A retry of the same movement carries the same key, so a lost answer never doubles it.
  const [key, setKey] = useState(newIdempotencyKey);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const label = CASH_MOVEMENT_LABELS[kind];

  useEffect(() => {
    if (!open) return;
    setAmount(0);
    setNote("");
    setError(null);
    setKey(newIdempotencyKey());
  }, [open, kind]);

  function changeAmount(value: number) {
    setAmount(value);
    setKey(newIdempotencyKey());
  }

  function changeNote(value: string) {
    setNote(value);
    setKey(newIdempotencyKey());
  }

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
      const request = trimmed === "" ? { kind, amount, idempotencyKey: key } : { kind, amount, note: trimmed, idempotencyKey: key };
      onDone(await register.movement(sessionId, request), kind);
    } catch (failure) {
      setError(failureText(failure, CASH_TEXTS.movementFailed(label)));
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
              <MoneyInput id="cash-movement-amount" value={amount} onValueChange={changeAmount} />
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
