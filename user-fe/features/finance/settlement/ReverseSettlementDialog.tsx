"use client";

import { useEffect, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { formatCurrency, formatDateOnly } from "@/shared/format";
import { useToast } from "@/shared/store-context";
import { Badge, Button, Dialog, DialogBody, DialogFooter, DialogHeader } from "@/ui";
import { financeApi } from "../api";
import type { FinanceInstallment, FinanceTitle } from "../records";
import { DialogError } from "./DialogError";
import { ReasonBox } from "./ReasonBox";
import { partyLine, reversalRows } from "./reversal-rules";
import { REASON_MIN_LENGTH, REVERSE_TEXTS as T } from "./texts";

export interface ReverseSettlementDialogProps {
  /** The row whose title's settlements are offered; null keeps the dialog closed. */
  installment: FinanceInstallment | null;
  onClose: () => void;
  onChanged: () => void;
}

// "Desfazer baixa": lists the title's settlements and reverses the one chosen, with a reason.
export function ReverseSettlementDialog({ installment, onClose, onChanged }: ReverseSettlementDialogProps) {
  const toast = useToast();
  const [title, setTitle] = useState<FinanceTitle | null>(null);
  const [loadError, setLoadError] = useState<string | null>(null);
  const [chosenId, setChosenId] = useState<string | null>(null);
  const [reason, setReason] = useState("");
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const titleId = installment?.titleId ?? null;
  useEffect(() => {
    setTitle(null);
    setLoadError(null);
    setChosenId(null);
    setReason("");
    setError(null);
    setSaving(false);
    if (titleId === null) return;
    let current = true;
    financeApi.getTitle(titleId).then(
      (answer) => current && setTitle(answer),
      (failure) => current && setLoadError(apiErrorMessage(failure, T.loadFailed)),
    );
    return () => {
      current = false;
    };
  }, [titleId]);

  if (!installment) return null;
  const rows = title ? reversalRows(title.settlements) : [];
  const chosen = rows.find((row) => row.state === "reversible" && row.settlement.id === chosenId)?.settlement ?? null;

  async function confirm() {
    if (!chosen) return;
    setError(null);
    const trimmed = reason.trim();
    if (trimmed.length < REASON_MIN_LENGTH) return setError(T.shortReason);
    setSaving(true);
    try {
      await financeApi.reverseSettlement(chosen.id, trimmed);
      toast(T.done);
      onChanged();
      onClose();
    } catch (failure) {
      // A retry of a reversal that went through (its answer was lost) is refused: the title as the
      // back-end has it now tells which it was.
      const now = await financeApi.getTitle(installment!.titleId).catch(() => null);
      const reversedNow = now !== null && reversalRows(now.settlements).some((row) => row.state === "reversed" && row.settlement.id === chosen.id);
      if (reversedNow) {
        toast(T.done);
        onChanged();
        onClose();
        return;
      }
      if (now !== null) setTitle(now);
      setError(apiErrorMessage(failure, T.failed));
    } finally {
      setSaving(false);
    }
  }

  return (
    <Dialog open onClose={onClose} position="bottom">
      <DialogHeader title={T.title} onClose={onClose} />
      <DialogBody className="space-y-4">
        <div>
          <div className="font-semibold">{installment.description}</div>
          <div className="text-sm text-muted-fg">
            {partyLine(installment.partyName, T.installmentLine(installment.number) + " · " + formatCurrency(installment.amount))}
          </div>
        </div>
        <p className="text-sm text-muted-fg">{T.explain(installment.direction)}</p>
        {!title && !loadError && <p className="text-sm text-muted-fg">{T.loading}</p>}
        {loadError && (
          <p role="alert" className="text-sm text-status-rejected">
            {loadError}
          </p>
        )}
        {title && rows.length === 0 && <p className="text-sm text-muted-fg">{T.none}</p>}
        {rows.length > 0 && (
          <ul className="divide-y divide-border rounded-md border border-border" aria-label={T.title}>
            {rows.map((row) => (
              <li key={row.settlement.id} className="flex items-center justify-between gap-3 px-3 py-2" aria-current={row.settlement.id === chosenId || undefined}>
                <div className="text-sm">
                  <div className="font-medium">{formatCurrency(Math.abs(row.settlement.amount)) + " " + T.on(formatDateOnly(row.settlement.settledAt))}</div>
                  {row.state === "side" && <div className="text-xs text-muted-fg">{T.sideEntry}</div>}
                  {row.state === "reversed" && (
                    <div className="text-xs text-muted-fg">{T.reversedOn(formatDateOnly(row.reversal.settledAt), row.reversal.reversalReason)}</div>
                  )}
                </div>
                {row.state === "reversed" && <Badge variant="muted">{T.reversedBadge}</Badge>}
                {row.state === "reversible" && (
                  <Button size="sm" variant={row.settlement.id === chosenId ? "default" : "secondary"} aria-pressed={row.settlement.id === chosenId} onClick={() => setChosenId(row.settlement.id)}>
                    {T.choose}
                  </Button>
                )}
              </li>
            ))}
          </ul>
        )}
        {chosen && <ReasonBox label={T.reasonLabel} tipLabel={T.reasonTipLabel} tip={T.reasonTip} value={reason} onChange={setReason} />}
        <DialogError text={error} />
      </DialogBody>
      <DialogFooter>
        <Button variant="ghost" disabled={saving} onClick={onClose}>
          {T.close}
        </Button>
        {chosen && (
          <Button variant="destructive" disabled={saving} onClick={() => void confirm()}>
            {saving ? T.saving : T.confirm(formatCurrency(Math.abs(chosen.amount)))}
          </Button>
        )}
      </DialogFooter>
    </Dialog>
  );
}
