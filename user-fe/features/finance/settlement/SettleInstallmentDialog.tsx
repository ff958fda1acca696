"use client";

import { useEffect, useId, useRef, useState } from "react";
import { useSubmissionKey } from "@/shared/api";
import { cn, formatCurrency, formatDateOnly, shopToday } from "@/shared/format";
import { useToast } from "@/shared/store-context";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, InfoTip, Input, Label, MoneyTextInput } from "@/ui";
import { financeApi } from "../api";
import { financeWindow, outsideWindow, windowMessage } from "../date-window";
import { newSettlementKey } from "../keys";
import { settlementBody } from "../money";
import type { CashAccount, FinanceInstallment, SettlementRequest } from "../records";
import { saveFailureText } from "../refusal-text";
import { DialogError } from "./DialogError";
import { actualAmount, keptAccount, lateChargeLine, offeredAccounts, settleFigures } from "./settle-rules";
import { SETTLE_TEXTS as T } from "./texts";

export interface SettleInstallmentDialogProps {
  /** The row to settle; null keeps the dialog closed. */
  installment: FinanceInstallment | null;
  /** Whether the row's boleto is still open at the bank (the page knows it). */
  hasOpenBoleto?: boolean;
  onClose: () => void;
  onSettled: () => void;
}

// Registers that one installment was received or paid ("baixa"): the account, the day the money
// moved and, for a receivable, the late charges or a different amount that really came in. The
// submission key lives with the dialog, so a lost answer retried (also after reopening) books once.
// A settlement after an unknown outcome goes under the same key until the server settles it, for
// the same installment only.
const HOLD_UNTIL_SETTLED = {
  holdUntilSettled: true,
  subjectOf: (body: unknown) => (body as SettlementRequest).allocations.map((allocation) => allocation.installmentId).join(","),
};

export function SettleInstallmentDialog({ installment, hasOpenBoleto = false, onClose, onSettled }: SettleInstallmentDialogProps) {
  const toast = useToast();
  const ids = useId();
  const installmentId = useRef("");
  const submission = useSubmissionKey(() => newSettlementKey(installmentId.current), HOLD_UNTIL_SETTLED);
  const [accounts, setAccounts] = useState<CashAccount[]>([]);
  const [accountId, setAccountId] = useState<string | null>(null);
  const [settledAt, setSettledAt] = useState(() => shopToday());
  const [different, setDifferent] = useState(false);
  const [actualText, setActualText] = useState("");
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const openId = installment?.id ?? null;
  useEffect(() => {
    if (openId === null) return;
    let current = true;
    installmentId.current = openId;
    setSettledAt(shopToday());
    setDifferent(false);
    setActualText("");
    setError(null);
    setSaving(false);
    financeApi.listCashAccounts().then(
      (answer) => {
        if (!current) return;
        const offered = offeredAccounts(answer);
        setAccounts(offered);
        setAccountId((chosen) => keptAccount(offered, chosen));
      },
      () => {
        if (!current) return;
        setAccounts([]);
        setAccountId(null);
      },
    );
    return () => {
      current = false;
    };
  }, [openId]);

  if (!installment) return null;
  const direction = installment.direction;
  const receivable = direction === "receivable";
  const today = shopToday();
  const figures = settleFigures(installment, settledAt);

  async function confirm() {
    if (!installment) return;
    setError(null);
    if (!accountId) return setError(T.noAccount);
    if (settledAt === "") return setError(T.noDate);
    if (outsideWindow(settledAt, today)) return setError(windowMessage(today));
    const actual = actualAmount(different, actualText, figures);
    if (!actual.ok) return setError(actual.message);
    const draft = settlementBody({ installment, cashAccountId: accountId, settledAt, idempotencyKey: "", actualAmount: actual.amount });
    const body = { ...draft, idempotencyKey: submission.keyFor({ ...draft, idempotencyKey: undefined }) };
    setSaving(true);
    try {
      await financeApi.createSettlement(body);
      submission.forget();
      toast(T.settled(direction));
      onSettled();
      onClose();
    } catch (failure) {
      submission.settle(failure);
      setError(saveFailureText(failure, { failed: T.failed, unknown: T.failedUnknown, savedBefore: T.settledBefore }));
    } finally {
      setSaving(false);
    }
  }

  const note = T.differenceNote;
  return (
    <Dialog open onClose={onClose} position="bottom">
      <DialogHeader title={T.title(direction)} onClose={onClose} />
      <DialogBody className="space-y-4">
        {hasOpenBoleto && <p className="rounded-md bg-status-pending-bg px-3 py-2 text-sm text-status-pending">{T.openBoleto}</p>}
        <p className="text-sm text-muted-fg">{T.explain(direction)}</p>
        <div>
          <div className="font-semibold">{installment.description}</div>
          <div className="text-sm text-muted-fg">{(installment.dueDate < today ? T.overdue : T.due) + " " + formatDateOnly(installment.dueDate)}</div>
        </div>
        <div>
          <div className="text-sm text-muted-fg">{T.amountLabel(direction)}</div>
          <div className="text-2xl font-semibold" data-testid="settle-amount">
            {formatCurrency(figures.shown)}
          </div>
          {figures.late && <div className="text-sm text-status-pending">{lateChargeLine(figures.late)}</div>}
        </div>
        {receivable && !different && (
          <div className="flex items-center gap-1">
            <Button variant="link" type="button" onClick={() => setDifferent(true)}>
              {T.differentLink}
            </Button>
            <InfoTip label={T.differentTipLabel}>{T.differentTip}</InfoTip>
          </div>
        )}
        {receivable && different && (
          <div className="space-y-1">
            <Label htmlFor={ids + "actual"}>{T.actualLabel}</Label>
            <div className="flex items-center gap-2">
              <span className="text-sm text-muted-fg">{T.currencyPrefix}</span>
              <MoneyTextInput id={ids + "actual"} placeholder={T.actualPlaceholder} value={actualText} onValueChange={setActualText} />
            </div>
            <p className="text-xs text-muted-fg">
              {note.before + formatCurrency(figures.outstanding) + note.middle}
              <strong>{note.fee}</strong>
              {note.excess}
              <strong>{note.penalties}</strong>
              {note.and}
              <strong>{note.interest}</strong>
              {note.after}
            </p>
          </div>
        )}
        {accounts.length > 1 && (
          <div className="space-y-1">
            <div className="flex items-center gap-1">
              <span id={ids + "where"} className="text-sm font-medium">
                {T.whereLabel}
              </span>
              <InfoTip label={T.whereTipLabel}>{T.whereTip(direction)}</InfoTip>
            </div>
            <div role="group" aria-labelledby={ids + "where"} className="flex flex-wrap gap-2">
              {accounts.map((account) => (
                <button
                  key={account.id}
                  type="button"
                  aria-pressed={account.id === accountId}
                  onClick={() => setAccountId(account.id)}
                  className={cn(
                    "min-h-11 rounded-full border px-4 text-sm",
                    account.id === accountId ? "border-primary bg-primary-soft text-primary" : "border-border bg-surface text-foreground",
                  )}
                >
                  {account.name}
                </button>
              ))}
            </div>
          </div>
        )}
        <div className="space-y-1">
          <div className="flex items-center gap-1">
            <Label htmlFor={ids + "date"}>{T.dateLabel(direction)}</Label>
            <InfoTip label={T.dateTipLabel}>{T.dateTip(direction)}</InfoTip>
          </div>
          <Input id={ids + "date"} type="date" min={financeWindow(today).first} max={today} value={settledAt} onChange={(event) => setSettledAt(event.target.value)} />
        </div>
        <DialogError text={error} />
      </DialogBody>
      <DialogFooter>
        <Button variant="ghost" disabled={saving} onClick={onClose}>
          {T.cancel}
        </Button>
        <Button disabled={saving} onClick={() => void confirm()}>
          {saving ? T.saving : T.confirm}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
