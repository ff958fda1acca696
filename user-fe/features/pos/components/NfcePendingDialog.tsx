"use client";

import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, LoadErrorAlert, StatusBadge } from "@/ui";
import { SALE_FLOW_TEXTS } from "../texts";

export interface NfcePendingDialogProps {
  open: boolean;
  consulting: boolean;
  error: string | null;
  onConsult: () => void;
  onContinue: () => void;
}

export function NfcePendingDialog({ open, consulting, error, onConsult, onContinue }: NfcePendingDialogProps) {
  return (
    <Dialog open={open} onClose={onContinue}>
      <DialogHeader title={SALE_FLOW_TEXTS.pendingTitle} onClose={onContinue} />
      <DialogBody className="space-y-3">
        <div className="flex items-center gap-2">
          <p className="text-sm font-medium">{SALE_FLOW_TEXTS.pendingHeading}</p>
          <StatusBadge status="pendente" />
        </div>
        <p className="text-sm text-muted">{SALE_FLOW_TEXTS.pendingText}</p>
        {error && <LoadErrorAlert message={error} />}
      </DialogBody>
      <DialogFooter>
        <Button variant="secondary" onClick={onContinue}>
          {SALE_FLOW_TEXTS.continueWithout}
        </Button>
        <Button disabled={consulting} onClick={onConsult}>
          {consulting ? SALE_FLOW_TEXTS.consulting : SALE_FLOW_TEXTS.consult}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
