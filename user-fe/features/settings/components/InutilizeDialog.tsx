"use client";

import { useEffect, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { formatNfceSeries } from "@/shared/sales";
import { useToast } from "@/shared/store-context";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, Input, Label, Textarea } from "@/ui";
import type { NfceGaps } from "../api";
import { inutilizeProblem } from "../fiscal-rules";
import { INUTILIZE_TEXTS as T } from "../fiscal-texts";
import { nfceGapsApi } from "../nfce-gaps-api";

type Gap = NfceGaps["gaps"][number];

const digitsOnly = (text: string) => text.replace(/\D/g, "");

export interface InutilizeDialogProps {
  series: number;
  gap: Gap | null;
  onClose: () => void;
  // Both lists reload after every answer: a request SEFAZ refused is listed too.
  onAnswered: () => void;
}

export function InutilizeDialog({ series, gap, onClose, onAnswered }: InutilizeDialogProps) {
  const toast = useToast();
  const [from, setFrom] = useState("");
  const [to, setTo] = useState("");
  const [reason, setReason] = useState("");
  const [sending, setSending] = useState(false);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    if (gap === null) return;
    setFrom(String(gap.from));
    setTo(String(gap.to));
    setReason("");
    setError(null);
  }, [gap]);

  const send = async () => {
    if (gap === null) return;
    const problem = inutilizeProblem({ from, to, reason }, gap);
    if (problem !== null) {
      setError(problem);
      return;
    }
    setSending(true);
    setError(null);
    try {
      await nfceGapsApi.inutilize({ series, from: Number(from), to: Number(to), reason: reason.trim() });
      toast(T.done);
      onClose();
    } catch (failure) {
      setError(apiErrorMessage(failure, T.failed));
    } finally {
      setSending(false);
      onAnswered();
    }
  };

  return (
    <Dialog open={gap !== null} onClose={() => !sending && onClose()} position="bottom">
      <DialogHeader title={T.title} onClose={() => !sending && onClose()} />
      <DialogBody className="space-y-4">
        <p className="text-sm">{T.intro(formatNfceSeries(series))}</p>
        <div className="grid grid-cols-2 gap-3">
          <div className="space-y-1.5">
            <Label htmlFor="inutilize-from">{T.from}</Label>
            <Input id="inutilize-from" inputMode="numeric" value={from} onChange={(e) => setFrom(digitsOnly(e.target.value))} />
          </div>
          <div className="space-y-1.5">
            <Label htmlFor="inutilize-to">{T.to}</Label>
            <Input id="inutilize-to" inputMode="numeric" value={to} onChange={(e) => setTo(digitsOnly(e.target.value))} />
          </div>
        </div>
        <div className="space-y-1.5">
          <Label htmlFor="inutilize-reason">{T.reason}</Label>
          <Textarea id="inutilize-reason" rows={2} maxLength={255} placeholder={T.reasonPlaceholder} value={reason} onChange={(e) => setReason(e.target.value)} />
          <p className="text-xs text-muted">{T.reasonHint}</p>
        </div>
        {error !== null && (
          <p role="alert" className="text-sm text-status-rejected">
            {error}
          </p>
        )}
      </DialogBody>
      <DialogFooter>
        <Button variant="secondary" disabled={sending} onClick={onClose}>
          {T.back}
        </Button>
        <Button variant="destructive" disabled={sending} onClick={() => void send()}>
          {sending ? T.sending : T.send}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
