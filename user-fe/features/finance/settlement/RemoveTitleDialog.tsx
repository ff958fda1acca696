"use client";

import { useEffect, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { formatCurrency } from "@/shared/format";
import { useToast } from "@/shared/store-context";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader } from "@/ui";
import { financeApi } from "../api";
import type { FinanceInstallment, TitleRemoval } from "../records";
import { DialogError } from "./DialogError";
import { ReasonBox } from "./ReasonBox";
import { removalTookEffect } from "./removal-outcome";
import { partyLine } from "./reversal-rules";
import { REASON_MIN_LENGTH, REMOVE_TEXTS as T } from "./texts";

export interface RemoveTitleDialogProps {
  /** The row whose title is removed; null keeps the dialog closed. */
  installment: FinanceInstallment | null;
  onClose: () => void;
  onChanged: () => void;
}

// Deletes an untouched entry, or cancels one with history with a reason: the back-end decides which.
export function RemoveTitleDialog({ installment, onClose, onChanged }: RemoveTitleDialogProps) {
  const toast = useToast();
  const [removal, setRemoval] = useState<TitleRemoval | null>(null);
  const [loadError, setLoadError] = useState<string | null>(null);
  const [reason, setReason] = useState("");
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const titleId = installment?.titleId ?? null;
  useEffect(() => {
    setRemoval(null);
    setLoadError(null);
    setReason("");
    setError(null);
    setSaving(false);
    if (titleId === null) return;
    let current = true;
    financeApi.getTitleRemoval(titleId).then(
      (answer) => current && setRemoval(answer),
      (failure) => current && setLoadError(apiErrorMessage(failure, T.loadFailed)),
    );
    return () => {
      current = false;
    };
  }, [titleId]);

  if (!installment || titleId === null) return null;
  const cancel = removal?.action === "cancel";
  const heading = cancel ? T.cancelTitle : T.deleteTitle;
  const blocker = removal?.blockers[0] ?? null;

  async function confirm() {
    if (!removal || blocker || titleId === null) return;
    setError(null);
    const trimmed = reason.trim();
    if (cancel && trimmed.length < REASON_MIN_LENGTH) return setError(T.shortReason);
    setSaving(true);
    const done = () => {
      toast(cancel ? T.cancelled : T.deleted);
      onChanged();
      onClose();
    };
    try {
      if (cancel) await financeApi.cancelTitle(titleId, trimmed);
      else await financeApi.deleteTitle(titleId);
      done();
    } catch (failure) {
      // A first try whose answer was lost may have worked: what the title is now says so.
      if (await removalTookEffect(titleId, cancel ? "cancel" : "delete", failure)) return done();
      setError(apiErrorMessage(failure, T.failed));
    } finally {
      setSaving(false);
    }
  }

  return (
    <Dialog open onClose={onClose} position="bottom">
      <DialogHeader title={heading} onClose={onClose} />
      <DialogBody className="space-y-4">
        <div>
          <div className="font-semibold">{installment.description}</div>
          <div className="text-sm text-muted-fg">{partyLine(installment.partyName, formatCurrency(installment.amount))}</div>
        </div>
        {!removal && !loadError && <p className="text-sm text-muted-fg">{T.loading}</p>}
        {loadError && (
          <p role="alert" className="text-sm text-status-rejected">
            {loadError}
          </p>
        )}
        {removal && blocker && <p className="rounded-md bg-status-pending-bg px-3 py-2 text-sm text-status-pending">{blocker}</p>}
        {removal && !blocker && !cancel && <p className="text-sm">{T.deleteExplain}</p>}
        {removal && !blocker && cancel && (
          <>
            <p className="text-sm">{T.cancelExplain + (removal.reversals > 0 ? T.reversals(removal.reversals) : "")}</p>
            <ReasonBox label={T.reasonLabel} tipLabel={T.reasonTipLabel} tip={T.reasonTip} value={reason} onChange={setReason} />
          </>
        )}
        <DialogError text={error} />
      </DialogBody>
      <DialogFooter>
        <Button variant="ghost" disabled={saving} onClick={onClose}>
          {T.close}
        </Button>
        {removal && !blocker && (
          <Button variant="destructive" disabled={saving} onClick={() => void confirm()}>
            {saving ? (cancel ? T.cancelling : T.deleting) : heading}
          </Button>
        )}
      </DialogFooter>
    </Dialog>
  );
}
