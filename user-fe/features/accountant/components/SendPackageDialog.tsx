"use client";

import { useState } from "react";
import { ApiError, underKeptKey } from "@/shared/api";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, Input, Label } from "@/ui";
import { shopToday } from "@/shared/format";
import { accountantApi } from "../api";
import type { AccountantSettings } from "../records";
import { isLinkDateAllowed, linkDateBounds } from "../rules";
import { ACCOUNTANT_TEXTS as T } from "../texts";

export interface SendPackageDialogProps {
  accountant: AccountantSettings;
  month: string;
  monthName: string;
  onClose: () => void;
  onSent: (url: string) => void;
}

// The back-end's own refusals (under 500) reach the user; anything else gets the general text.
const sendFailure = (error: unknown) => (error instanceof ApiError && error.status < 500 && error.message !== "" ? error.message : T.sendFailed);

export function SendPackageDialog({ accountant, month, monthName, onClose, onSent }: SendPackageDialogProps) {
  const today = shopToday();
  const bounds = linkDateBounds(today, accountant.linkValidityDays);
  const [date, setDate] = useState(bounds.initial);
  const [sending, setSending] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const allowed = isLinkDateAllowed(date, today);

  const send = async () => {
    if (!allowed || sending) return;
    setSending(true);
    setError(null);
    try {
      // Kept beyond this dialog: sending the same month and date again after a lost answer is the same send.
      const { url } = await underKeptKey(`accountant-link:${month}:${date}`, (key) => accountantApi.sendAccountantPackage(month, date, key));
      onSent(url);
    } catch (failure) {
      setError(sendFailure(failure));
      setSending(false);
    }
  };

  return (
    <Dialog open onClose={onClose}>
      <DialogHeader title={T.dialogTitle} onClose={onClose} />
      <DialogBody className="space-y-4">
        <p className="text-sm">{T.dialogText(accountant.name, accountant.email, monthName.toLocaleLowerCase("pt-BR"))}</p>
        <div className="flex flex-col gap-1">
          <Label htmlFor="accountant-link-until">{T.linkUntil}</Label>
          <Input id="accountant-link-until" type="date" min={bounds.min} max={bounds.max} value={date} onChange={(event) => setDate(event.target.value)} />
        </div>
        {error && (
          <p role="alert" className="text-sm text-status-rejected">
            {error}
          </p>
        )}
      </DialogBody>
      <DialogFooter>
        <Button variant="secondary" onClick={onClose}>
          {T.cancel}
        </Button>
        <Button onClick={() => void send()} disabled={sending || !allowed}>
          {sending ? T.sending : T.sendLink}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
