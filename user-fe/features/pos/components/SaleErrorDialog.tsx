"use client";

import type { SaleResult } from "@/features/sales";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, StatusBadge } from "@/ui";
import { SALE_FLOW_TEXTS } from "../texts";

export type SaleErrorDialogProps =
  | {
      open: boolean;
      result: SaleResult;
      retryError: string | null;
      retrying: boolean;
      onRetry: () => void;
      onContinue: () => void;
    }
  | {
      open: boolean;
      result?: undefined;
      message: string | null;
      maybeRecorded: boolean;
      onRetry: () => void;
      onBack: () => void;
      // Given when the sale may be kept in this computer's queue instead.
      onQueueHere?: () => void;
    };

export function SaleErrorDialog(props: SaleErrorDialogProps) {
  if (props.result) {
    const { open, result, retryError, retrying, onRetry, onContinue } = props;
    const reason = retryError ?? result.rejectionReason ?? result.sale.nfceStatusMessage ?? "";
    return (
      <Dialog open={open} onClose={onContinue} role="alertdialog">
        <DialogHeader title={SALE_FLOW_TEXTS.rejectedTitle} onClose={onContinue} />
        <DialogBody className="space-y-3">
          <div className="flex items-center gap-2">
            <p className="text-sm font-medium">{SALE_FLOW_TEXTS.reason}</p>
            <StatusBadge status="rejeitada" />
          </div>
          <p className="text-sm">{reason}</p>
          <p className="text-xs text-muted">{SALE_FLOW_TEXTS.rejectedHint}</p>
        </DialogBody>
        <DialogFooter>
          <Button variant="secondary" onClick={onContinue}>
            {SALE_FLOW_TEXTS.continueWithout}
          </Button>
          <Button disabled={retrying} onClick={onRetry}>
            {retrying ? SALE_FLOW_TEXTS.sending : SALE_FLOW_TEXTS.retry}
          </Button>
        </DialogFooter>
      </Dialog>
    );
  }
  const { open, message, maybeRecorded, onRetry, onBack, onQueueHere } = props;
  return (
    <Dialog open={open} onClose={onBack} role="alertdialog">
      <DialogHeader title={SALE_FLOW_TEXTS.failedTitle} onClose={onBack} />
      <DialogBody className="space-y-3">
        <p className="text-sm">{message || SALE_FLOW_TEXTS.saleFailed}</p>
        <p className="text-xs text-muted">{maybeRecorded ? SALE_FLOW_TEXTS.maybeRecordedHint : SALE_FLOW_TEXTS.notRecordedHint}</p>
        {onQueueHere && <p className="text-xs text-muted">{SALE_FLOW_TEXTS.queueHereHint}</p>}
      </DialogBody>
      <DialogFooter>
        <Button variant="secondary" onClick={onBack}>
          {SALE_FLOW_TEXTS.backToCounter}
        </Button>
        <Button variant={onQueueHere ? "secondary" : "default"} onClick={onRetry}>
          {SALE_FLOW_TEXTS.retry}
        </Button>
        {onQueueHere && <Button onClick={onQueueHere}>{SALE_FLOW_TEXTS.queueHere}</Button>}
      </DialogFooter>
    </Dialog>
  );
}
