import type { FormEvent, ReactNode } from "react";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, LoadErrorAlert } from "@/ui";
import { SERVICE_ORDER_TEXTS as T } from "../texts";

export interface OrderDialogProps {
  open: boolean;
  title: string;
  confirmLabel: string;
  busy: boolean;
  confirmDisabled?: boolean;
  error: string | null;
  onConfirm: () => void;
  onClose: () => void;
  children: ReactNode;
}

// The frame every order dialog shares: "Voltar", a confirm button held while busy, the error inside.
export function OrderDialog({ open, title, confirmLabel, busy, confirmDisabled = false, error, onConfirm, onClose, children }: OrderDialogProps) {
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!busy && !confirmDisabled) onConfirm();
  };
  return (
    <Dialog open={open} onClose={onClose}>
      <DialogHeader title={title} onClose={onClose} />
      <form onSubmit={submit}>
        <DialogBody className="space-y-4">
          {children}
          {error && <LoadErrorAlert message={error} />}
        </DialogBody>
        <DialogFooter>
          <Button type="button" variant="secondary" onClick={onClose}>
            {T.back}
          </Button>
          <Button type="submit" disabled={busy || confirmDisabled}>
            {confirmLabel}
          </Button>
        </DialogFooter>
      </form>
    </Dialog>
  );
}
