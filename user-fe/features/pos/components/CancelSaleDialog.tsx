"use client";

import { Button, Dialog, DialogBody, DialogFooter, DialogHeader } from "@/ui";
import { POS_TEXTS } from "../texts";

export interface CancelSaleDialogProps {
  open: boolean;
  itemCount: number;
  canCancel: boolean;
  onConfirm: () => void;
  onClose: () => void;
}

export function CancelSaleDialog({ open, itemCount, canCancel, onConfirm, onClose }: CancelSaleDialogProps) {
  return (
    <Dialog open={open} onClose={onClose} role="alertdialog">
      <DialogHeader title={POS_TEXTS.cancelTitle} onClose={onClose} />
      <DialogBody>
        <p className="text-sm">{POS_TEXTS.cancelMessage(itemCount)}</p>
      </DialogBody>
      <DialogFooter>
        <Button variant="secondary" onClick={onClose}>
          {POS_TEXTS.backToCounter}
        </Button>
        <Button variant="destructive" disabled={!canCancel} onClick={onConfirm}>
          {POS_TEXTS.confirmCancel}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
