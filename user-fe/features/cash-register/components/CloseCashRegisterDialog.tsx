"use client";

import { useEffect, useState, type FormEvent } from "react";
import { paymentMethodLabel } from "@/shared/sales";
import { formatCurrency } from "@/shared/format";
import type { CashCountLine } from "@/shared/records";
import type { RegisterSource, RegisterWriteResult } from "@/shared/offline";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, Label, LoadErrorAlert, MoneyInput, Textarea } from "@/ui";
import { failureText } from "@/shared/api";
import { buildCloseRequest, cashSessionLabel, closeCountOrder, closeProblem, countDifference } from "../rules";
import { CASH_DIFFERENCE_RULE, CASH_TEXTS } from "../texts";
import { CashDifference } from "./CashDifference";

export interface CloseCashRegisterDialogProps {
  open: boolean;
  session: { id: string; number: number | null; openingChange: number };
  // The check lines when known: with them each row also shows what was expected.
  lines: CashCountLine[] | null;
  register: RegisterSource;
  onClose: () => void;
  onClosed: (result: RegisterWriteResult) => void;
}

export function CloseCashRegisterDialog({ open, session, lines, register, onClose, onClosed }: CloseCashRegisterDialogProps) {
  const [counted, setCounted] = useState<Record<string, number>>({});
  const [closingChange, setClosingChange] = useState(session.openingChange);
  const [notes, setNotes] = useState("");
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    if (!open) return;
    setCounted({});
    setClosingChange(session.openingChange);
    setNotes("");
    setError(null);
  }, [open, session.openingChange]);

  const expected = new Map((lines ?? []).map((line) => [line.method, line.expected]));
  const label = cashSessionLabel(session.number);

  async function submit(event?: FormEvent) {
    event?.preventDefault();
    if (saving) return;
    const problem = closeProblem(counted, closingChange);
    if (problem) return setError(problem);
    setSaving(true);
    setError(null);
    try {
      onClosed(await register.close(session.id, buildCloseRequest(counted, closingChange, notes)));
    } catch (failure) {
      setError(failureText(failure, CASH_TEXTS.closeFailed));
    } finally {
      setSaving(false);
    }
  }

  return (
    <Dialog open={open} onClose={onClose} ariaLabel={CASH_TEXTS.closeName} size="wide">
      <DialogHeader title={CASH_TEXTS.closeTitle(label)} onClose={onClose} />
      <form onSubmit={submit}>
        <DialogBody className="space-y-4">
          <p className="text-sm text-muted">
            {CASH_TEXTS.closeIntro}
            {lines && " " + CASH_DIFFERENCE_RULE}
          </p>
          {error && <LoadErrorAlert message={error} />}
          <table className="w-full text-sm">
            <thead>
              <tr className="text-left text-xs text-muted">
                <th className="py-1 font-medium">{CASH_TEXTS.colMethod}</th>
                {lines && <th className="py-1 text-right font-medium">{CASH_TEXTS.colExpected}</th>}
                <th className="py-1 text-right font-medium">{CASH_TEXTS.colCounted}</th>
                {lines && <th className="py-1 text-right font-medium">{CASH_TEXTS.colDifference}</th>}
              </tr>
            </thead>
            <tbody>
              {closeCountOrder(lines).map((method) => {
                const methodLabel = paymentMethodLabel(method);
                const value = counted[method] ?? 0;
                return (
                  <tr key={method} className="border-t border-border">
                    <td className="py-2">{methodLabel}</td>
                    {lines && <td className="py-2 text-right tabular-nums">{formatCurrency(expected.get(method) ?? 0)}</td>}
                    <td className="py-2">
                      <MoneyInput
                        aria-label={CASH_TEXTS.counted(methodLabel)}
                        className="ml-auto w-32 text-right"
                        value={value}
                        onValueChange={(next) => setCounted((current) => ({ ...current, [method]: next ?? 0 }))}
                      />
                    </td>
                    {lines && (
                      <td className="py-2 text-right">
                        <CashDifference value={countDifference(value, expected.get(method) ?? 0)} />
                      </td>
                    )}
                  </tr>
                );
              })}
            </tbody>
          </table>
          <div className="space-y-1.5">
            <Label htmlFor="cash-closing-change">{CASH_TEXTS.closingChange}</Label>
            <div className="flex items-center gap-2">
              <span className="text-sm text-muted">R$</span>
              <MoneyInput id="cash-closing-change" value={closingChange} onValueChange={(next) => setClosingChange(next ?? 0)} />
            </div>
            <p className="text-xs text-muted">{CASH_TEXTS.closingChangeHint}</p>
          </div>
          <div className="space-y-1.5">
            <Label htmlFor="cash-close-notes">{CASH_TEXTS.notesOptional}</Label>
            <Textarea id="cash-close-notes" value={notes} maxLength={1000} onChange={(event) => setNotes(event.target.value)} />
          </div>
        </DialogBody>
        <DialogFooter>
          <Button type="button" variant="secondary" onClick={onClose}>
            {CASH_TEXTS.cancel}
          </Button>
          <Button type="submit" disabled={saving}>
            {saving ? CASH_TEXTS.closing : CASH_TEXTS.confirmClose}
          </Button>
        </DialogFooter>
      </form>
    </Dialog>
  );
}
